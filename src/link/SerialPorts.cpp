// The platform's serial ports, or the list a test put in their place.
#include "link/SerialPorts.h"

#include <QSerialPortInfo>
#include <algorithm>

namespace {

std::function<QStringList()>& portSource() {
  static std::function<QStringList()> source;
  return source;
}

}  // namespace

QStringList serialPortNames() {
  if (const auto source = portSource()) return source();
  QStringList paths;
  for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts()) paths.append(port.systemLocation());
  std::sort(paths.begin(), paths.end());
  return paths;
}

void setSerialPortSource(std::function<QStringList()> source) { portSource() = std::move(source); }
