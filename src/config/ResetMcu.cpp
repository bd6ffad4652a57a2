// The amplifier reset that ends a restore and the configuration reset: power off, find the amplifier again, power on, re-synchronise.
#include "config/SaveRestoreConfig.h"

#include <QTcpSocket>

#include "core/Globals.h"
#include "link/DataIO.h"
#include "link/Identification.h"
#include "link/LinkState.h"
#include "link/RadioState.h"
#include "platform/Waits.h"

namespace SaveRestoreConfig {
namespace {

constexpr int kPowerWaitMs = 250;  // after each power command
constexpr int kSpeedRounds = 2;
constexpr int kRefreshRetries = 1;

// The amplifier may answer a power command. The speed probe that follows takes the first text
// it gets, so a stale answer would pass for the probe's at the first trial speed and leave the
// link at a speed the amplifier does not speak: it is discarded first.
void waitAfterPowerCommand(DataIO& link) {
  runEventsFor(kPowerWaitMs);
  link.Flush();
}

}  // namespace

bool ResetMcu() {
  DataIO* link = DataIO::shared();
  if (!link) return false;
  link->Write(QStringLiteral("^on0;"));
  waitAfterPowerCommand(*link);
  bool poweredOn = false;
  if (RadioState::SenseBaudRate(kSpeedRounds) > 0 && identifyQLX3742(*link)) {
    link->Write(QStringLiteral("^on1;"));
    waitAfterPowerCommand(*link);
    poweredOn = true;
  }
  if (Globals::m_Networked) {
    QTcpSocket* socket = link->socketMedium();
    if (socket && socket->state() == QAbstractSocket::ConnectedState) socket->close();
    if (!link->Open()) return false;
  }
  // Refresh succeeds only with the amplifier identified, so it also says the reset found it again.
  const bool refreshed = RadioState::Refresh(kRefreshRetries);
  return poweredOn && refreshed;
}

}  // namespace SaveRestoreConfig
