// The system beep, with a hook for tests.
#pragma once

#include <functional>

// Sounds the system beep; with a hook installed, the hook runs instead.
void systemBeep();

// Installs the process-wide hook of systemBeep; an empty function removes it.
void setBeepHook(std::function<void()> hook);
