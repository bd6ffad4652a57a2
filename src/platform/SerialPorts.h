// The serial ports the system offers, each named by its device path.
#pragma once

#include <QStringList>
#include <functional>

// The device paths of the system's serial ports ("/dev/ttyUSB0"), sorted. With a hook
// installed, the hook's list instead (tests list a simulator's pseudo-terminal this way).
QStringList serialPortNames();

// Installs the process-wide hook of serialPortNames; an empty function removes it.
void setSerialPortListHook(std::function<QStringList()> hook);
