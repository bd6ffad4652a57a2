// The three waits of the program and the busy marker that guards work which runs events.
#pragma once

#include <functional>

// Runs pending events until ms milliseconds have really passed; an empty queue does not end
// the wait early, and the thread sleeps while nothing is pending. ms <= 0 runs one pass.
// Counts as busy while it runs (a close request or a second exchange arriving meanwhile is
// turned away, see BusyScope).
void runEventsFor(int ms);

// Runs the events pending now, once, without waiting for more. Counts as busy while it runs.
void runEventsOnce();

// The link's own wait: ms milliseconds in which no events run. The sleep hook, when one is
// installed, is called with the milliseconds left (again after a 1 ms pause if it returns
// early) so it can pull what the operating system holds; without a hook the thread sleeps.
// ms <= 0 calls the hook once with 0 and does not sleep.
void sleepWithoutEvents(int ms);

// Installs the process-wide hook of sleepWithoutEvents; an empty function removes it.
void setSleepHook(std::function<void(int ms)> hook);

// Marks the program busy for the scope's lifetime: an operation that runs events while it
// waits holds one, so a close request is refused and a second exchange is ignored meanwhile.
class BusyScope {
public:
  BusyScope();
  ~BusyScope();
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
};

// True while any BusyScope is alive.
bool isBusy();
