// Telling the amplifier's main firmware from its boot loader.
#include "link/Identification.h"

#include "link/Exchange.h"
#include "link/LinkState.h"
#include "platform/Waits.h"

namespace {

constexpr int kIdentTicks = 30;   // more than this many ticks without 8 characters: no answer
constexpr int kPollMs = 5;
constexpr int kIdentLength = 8;   // "^QLX3742" / "^qlx3742"

}  // namespace

bool identifyQLX3742(DataIO& link) {
  const QString reply =
      askAndCollect(link, QStringLiteral("^I;"), kIdentLength, kIdentTicks, sleepWithoutEvents, kPollMs);
  const QString word = reply.left(kIdentLength);
  if (word == QLatin1String("^qlx3742")) {
    Globals::m_FirmwareStatus = QStringLiteral("Bootloader");
    return true;
  }
  if (word == QLatin1String("^QLX3742")) {
    Globals::m_FirmwareStatus = QStringLiteral("Main");
    return true;
  }
  return false;
}
