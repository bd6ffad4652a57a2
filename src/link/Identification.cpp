// Telling the amplifier's main firmware from its boot loader.
#include "link/Identification.h"

#include "link/Exchange.h"
#include "link/LinkState.h"

namespace {

constexpr int kIdentTicks = 30;   // more than this many ticks without 8 characters: no answer
constexpr int kPollMs = 5;
constexpr int kIdentLength = 8;   // "^QLX3742" / "^qlx3742"

}  // namespace

bool identifyQLX3742(DataIO& link) {
  ExchangeRule rule;
  rule.mode = ExchangeRule::Mode::Gather;
  rule.end = ExchangeRule::End::Length;
  rule.minLength = kIdentLength;
  rule.transmitFirst = true;
  rule.runEvents = false;
  rule.pollMs = kPollMs;
  rule.maxTicks = kIdentTicks;
  const QString reply = exchange(link, QStringLiteral("^I;"), rule).reply;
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
