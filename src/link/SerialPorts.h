// The platform's serial ports as the Port page lists them: device paths, sorted.
#pragma once

#include <QStringList>
#include <functional>

// Every serial port the platform reports, by device path ("/dev/ttyUSB0"), sorted by path.
// Asked afresh on every call.
QStringList serialPortNames();

// Replaces the platform's list (tests list pseudo-terminals this way); an empty function
// restores it.
void setSerialPortSource(std::function<QStringList()> source);
