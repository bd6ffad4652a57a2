// The three kinds of wait: run pending events for a time, run them once, or sleep without them.
#pragma once

// Runs pending events until ms milliseconds have really passed (an empty queue does not end it early).
void runEventsFor(int ms);
// Runs the pending events once, without waiting for more.
void runEventsOnce();
// Sleeps ms milliseconds without running GUI events.
void sleepWithoutEvents(int ms);
