// The serial port list: QSerialPortInfo's ports by device path, in path order.
#include "platform/SerialPorts.h"

#include <QSerialPortInfo>
#include <algorithm>

namespace {

std::function<QStringList()>& portListHook() {
  static std::function<QStringList()> hook;
  return hook;
}

}  // namespace

QStringList serialPortNames() {
  if (const auto hook = portListHook()) return hook();
  QStringList names;
  for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts()) names.append(port.systemLocation());
  std::sort(names.begin(), names.end());
  return names;
}

void setSerialPortListHook(std::function<QStringList()> hook) { portListHook() = std::move(hook); }
