// Telling the amplifier's main firmware from its boot loader by its answer to "^I;".
#pragma once

class DataIO;

// Sends "^I;" and compares the first eight characters of the answer, case included: "^qlx3742"
// sets Globals::m_FirmwareStatus to "Bootloader", "^QLX3742" to "Main", and either returns
// true. Anything else (silence, fewer characters, another case, stale text first) returns
// false and leaves the state alone. Sleeps between reads, so the window is held (about half a
// second at most) and no receive handler takes the answer.
bool identifyQLX3742(DataIO& link);
