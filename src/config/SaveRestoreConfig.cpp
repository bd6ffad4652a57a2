// The configuration-memory exchange with the amplifier.
#include "config/SaveRestoreConfig.h"

#include "link/DataIO.h"
#include "link/Exchange.h"
#include "link/RadioState.h"

namespace SaveRestoreConfig {
QString SendCommandGetResponse(const QString& command) {
  DataIO* link = DataIO::shared();
  if (!link) return QString();
  const ExchangeResult answer = exchange(*link, command, configMemoryRule());
  return answer.complete ? answer.reply : QString();
}

// The probe reads the serial number too, so the read lives with the link.
bool GetSerialNumber() { return RadioState::ReadSerialNumber(); }

}  // namespace SaveRestoreConfig
