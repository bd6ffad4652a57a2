// Probing the amplifier: speed sweep, firmware state, revision and serial number.
#include "link/RadioState.h"

#include <QElapsedTimer>

#include "core/Globals.h"
#include "link/DataIO.h"
#include "link/Exchange.h"
#include "link/LinkState.h"
#include "platform/Format.h"
#include "platform/Numbers.h"
#include "platform/Ticks.h"
#include "platform/Waits.h"

namespace RadioState {
namespace {

// The boot loader talks at this speed only, and the network link is taken to run at it.
constexpr double kIdentifySpeed = 38400;
constexpr int kPollMs = 5;
constexpr int kTrialTicks = 10;      // a trial speed waits for its first text this long
constexpr int kIdentifyTicks = 60;   // the probe's identification wait
constexpr int kIdentifyLength = 7;   // "qlx3742"
constexpr int kReadTicks = 60;       // a read command's wait
constexpr int kPassPauseMs = 30;     // between two sweeps
constexpr int kAttemptPauseMs = 50;  // between two attempts of Refresh
constexpr int kRevisionLength = 5;   // "AA.BB"
constexpr double kUnreadableRevision = 9999;

// Both pairs of an "AA.BB" payload must be digits; the middle character is not looked at.
bool isRevisionPayload(const QString& payload) {
  if (payload.size() != kRevisionLength) return false;
  for (int i : {0, 1, 3, 4})
    if (!payload[i].isDigit()) return false;
  return true;
}

// The probe's own identification: events run between reads, and it looks anywhere in what came.
void identifyByProbe(DataIO& link) {
  ExchangeRule rule;
  rule.mode = ExchangeRule::Mode::Gather;
  rule.end = ExchangeRule::End::Length;
  rule.minLength = kIdentifyLength;
  rule.transmitFirst = true;
  rule.pollMs = kPollMs;
  rule.maxTicks = kIdentifyTicks;
  const QString reply = exchange(link, QStringLiteral("^I;"), rule).reply;
  if (reply.contains(QLatin1String("qlx3742")))
    Globals::m_FirmwareStatus = QStringLiteral("BootLoader");
  else if (reply.contains(QLatin1String("QLX3742")))
    Globals::m_FirmwareStatus = QStringLiteral("Main");
}

}  // namespace

bool Refresh(int retries) {
  bool ok = SenseStatus(1);
  if (ok && Globals::firmwareStateIs("BootLoader")) return true;
  // An answer that named nothing (a garbled identification) is a failed attempt like silence.
  if (ok) ok = Globals::firmwareStateIs("Main") && ReadFirmWareVersions();
  while (!ok && retries > 0) {
    --retries;
    sleepWithoutEvents(kAttemptPauseMs);
    ok = SenseStatus(1);
    // Only main firmware counts here: the boot loader or nothing fails the serial-number read.
    if (ok) ok = ReadFirmWareVersions();
  }
  return ok;
}

bool SenseStatus(int passes) {
  setStatus(QStringLiteral("Unknown"));
  DataIO* link = DataIO::shared();
  if (!link) return false;
  const double speed = Globals::m_Networked ? kIdentifySpeed : SenseBaudRate(passes);
  if (speed == 0) return false;
  if (speed != kIdentifySpeed) {
    Globals::m_FirmwareStatus = QStringLiteral("Main");
    return true;
  }
  identifyByProbe(*link);
  return true;
}

double SenseBaudRate(int passes) {
  Globals::m_dwBaudRate = 0;
  bool found = false;
  do {
    for (const RateCode& trial : kRateCodes)
      if (TestBaudRate(trial.bps, trial.code, found)) return Globals::m_dwBaudRate;
    sleepWithoutEvents(kPassPauseMs);
  } while (--passes > 0);
  return 0;
}

bool TestBaudRate(double speed, int code, bool& found) {
  DataIO* link = DataIO::shared();
  if (!link) return false;
  link->Baud = code;
  link->Reset();
  ExchangeRule rule;
  rule.mode = ExchangeRule::Mode::Gather;
  rule.end = ExchangeRule::End::Length;  // the first text decides
  rule.minLength = 1;
  rule.flushFirst = false;  // the probe must not wait for anything
  rule.pollMs = kPollMs;
  rule.maxTicks = kTrialTicks;
  if (!exchange(*link, QStringLiteral(";;;"), rule).reply.contains(u';')) return false;
  Globals::m_dwBaudRate = speed;
  found = true;
  return true;
}

bool setStatus(const QString& status) {
  Globals::m_FirmwareStatus = status;
  if (Globals::firmwareStateIs("BootLoader") || Globals::firmwareStateIs("Main")) return true;
  Globals::m_dwBaudRate = 0;
  Globals::m_dwMcuVersion = 0;
  Globals::m_strMcuVersion = QStringLiteral("---");
  return false;
}

bool ReadFirmWareVersions(int unused) {
  (void)unused;
  if (Globals::firmwareStateIs("Main") && SendReadVersionCommand(QStringLiteral("^rv;"))) {
    Globals::m_dwMcuVersion = dwVersionResult;
    Globals::m_strMcuVersion = strVersionResult == QLatin1String("99.99") ? QStringLiteral("N/A") : strVersionResult;
  }
  return ReadSerialNumber();
}

bool ReadSerialNumber() {
  Globals::m_SerialNumber = 0;
  DataIO* link = DataIO::shared();
  if (!Globals::firmwareStateIs("Main") || !link) return false;
  const ExchangeResult answer = exchange(*link, QStringLiteral("^sn;"), configMemoryRule());
  // Only the answer to this question carries the number.
  if (answer.complete && answer.reply.startsWith(QLatin1String("^sn"), Qt::CaseInsensitive))
    Globals::m_SerialNumber = readInteger(answer.reply.mid(3, 5));
  return true;
}

bool SendReadVersionCommand(const QString& command) {
  Globals::SetStatusText(QStringLiteral("Send \"") + command + u'"', true);
  const bool ok = SendReadCommand(command);
  if (ok && isRevisionPayload(strResult)) {
    dwVersionResult = strResult.left(2).toInt() * 100 + strResult.right(2).toInt();
    strVersionResult = formatPattern(dwVersionResult, QStringLiteral("00\\.00"));
  } else {
    dwVersionResult = kUnreadableRevision;
    strVersionResult = QStringLiteral("99.99");
  }
  return ok;
}

bool SendReadCommand(const QString& command) {
  DataIO* link = DataIO::shared();
  if (!link) return false;
  if (!Globals::firmwareStateIs("Main")) {
    link->Flush();
    return false;
  }
  ExchangeRule rule;
  rule.mode = ExchangeRule::Mode::Gather;
  rule.runEvents = false;  // no receive handler may take the reply
  rule.pollMs = kPollMs;
  rule.maxTicks = kReadTicks;
  rule.encoding = DataIO::Utf8;
  QElapsedTimer clock;
  clock.start();
  strResult = exchange(*link, command, rule).reply;
  Globals::SetStatusText(QStringLiteral("Response \"") + strResult + QStringLiteral("\"   ") +
                             formatPattern(double(clock.nsecsElapsed()) / 1e6, QStringLiteral("##")) +
                             QStringLiteral(" msec"),
                         true);
  const int semicolon = command.indexOf(u';');
  const qsizetype prefix = semicolon >= 0 ? semicolon : command.size();
  const QString reply = strResult.left(strResult.indexOf(u';')).trimmed();  // left(-1) keeps all
  // A reply to some other command (its echo differs, case aside) carries nothing for this one.
  const bool echoMatches = reply.left(prefix).compare(command.left(prefix), Qt::CaseInsensitive) == 0;
  strResult = echoMatches && reply.size() > prefix ? reply.mid(prefix) : QString();
  link->Flush();
  return true;
}

}  // namespace RadioState
