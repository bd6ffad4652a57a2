// The configuration-memory exchange with the amplifier.
#include "config/SaveRestoreConfig.h"

#include "link/DataIO.h"
#include "link/LinkState.h"
#include "platform/Numbers.h"
#include "platform/Waits.h"

namespace SaveRestoreConfig {
namespace {

constexpr int kFirstWaitMs = 10;
constexpr int kPolls = 151;
constexpr int kPollMs = 5;

}  // namespace

QString SendCommandGetResponse(const QString& command) {
  DataIO* link = DataIO::shared();
  if (!link) return QString();
  link->Flush();
  link->Write(command);
  runEventsFor(kFirstWaitMs);
  for (int poll = 0; poll < kPolls; ++poll) {
    if (link->LookAhead(DataIO::NoEncoding).endsWith(u';')) return link->ReadAll(DataIO::NoEncoding);
    runEventsFor(kPollMs);
  }
  return QString();
}

bool GetSerialNumber() {
  Globals::m_SerialNumber = 0;
  if (!Globals::firmwareStateIs("Main")) return false;
  const QString reply = SendCommandGetResponse(QStringLiteral("^sn;"));
  // Only the answer to this question carries the number.
  if (reply.startsWith(QLatin1String("^sn"), Qt::CaseInsensitive))
    Globals::m_SerialNumber = readInteger(reply.mid(3, 5));
  return true;
}

}  // namespace SaveRestoreConfig
