// The settings editor's writes: each sends one pending value through the one command builder, and only what was read and is sound.
#include "editor/EditorExchange.h"
#include "editor/EditorModel.h"
#include "editor/EditorReplies.h"

using EditorExchange::ValueRule;
namespace Replies = EditorReplies;

namespace {

// Sends the editor's pending values to the amplifier, one setting per method. The single-command
// writes check what is special to their value and pass through writeChecked, which insists on an
// earlier read, builds a set command followed by its query, and waits for the echo. The two V3
// tables need one command per band, so they run their own loop: validate all bands, confirm the
// reads, then exchange band by band under one shared resend budget. A refusal carries the message
// of the write that failed.
const QString kLastUsed = QStringLiteral("Last Used");

}  // namespace

// Refused, with the write's own message and nothing sent: a setting not read in this window
// (its pending value stays unlike the read one, so Apply stays on) or a value the builder
// will not carry.
bool EditorModel::writeChecked(Setting setting, const QString& setPrefix, const QString& value, const QString& echo,
                               const QString& message, ValueRule rule) {
  // The read test comes before the build, so a value that never came from the amplifier is not
  // even turned into a command.
  if (!wasRead(setting)) return EditorExchange::refuse(message);
  // The query is the echo with ";" added. The set prefix is passed separately because it can
  // differ: the network writes set with "^ip " but query and expect "^ip".
  const auto transmission = EditorExchange::setThenQuery(setPrefix, value, echo + u';', rule);
  if (!transmission) return EditorExchange::refuse(message);
  return EditorExchange::write(*transmission, echo, message);
}

bool EditorModel::WriteAntennaEnable() {
  const QString message = QStringLiteral("Antenna Enable write failed");
  // Only the length is checked here, one character for each of the 11 bands; the characters
  // themselves are left to ValueRule::Plain in the builder. A shorter string would shift or lose
  // bands.
  if (!Replies::isPerBandString(m_currentAntEnablePending)) return EditorExchange::refuse(message);
  return writeChecked(Setting::AntEnable, QStringLiteral("^aeab"), m_currentAntEnablePending, QStringLiteral("^aeab"), message,
                      ValueRule::Plain);
}

bool EditorModel::WriteAntennaPreferred() {
  const QString message = QStringLiteral("Antenna Preferred write failed");
  if (!Replies::isPerBandString(m_currentAntPreferredPending)) return EditorExchange::refuse(message);
  return writeChecked(Setting::AntPreferred, QStringLiteral("^apab"), m_currentAntPreferredPending, QStringLiteral("^apab"),
                      message, ValueRule::Plain);
}

bool EditorModel::WriteHiSwrRetune() {
  const QString message = QStringLiteral("HiSWR Retune write failed");
  if (!Replies::isPerBandString(m_currentHiSwrRetunePending)) return EditorExchange::refuse(message);
  return writeChecked(Setting::HiSwrRetune, QStringLiteral("^hsab"), m_currentHiSwrRetunePending, QStringLiteral("^hsab"),
                      message, ValueRule::Plain);
}

bool EditorModel::WriteAtuModeSwitch() {
  return writeChecked(Setting::AtuModeSwitch, QStringLiteral("^aa"), m_currentAtuModeSwitchPending, QStringLiteral("^aa"),
                      QStringLiteral("ATU Mode Switch write failed"), ValueRule::Plain);
}

bool EditorModel::WriteAtuXcvrKey() {
  return writeChecked(Setting::XcvrKey, QStringLiteral("^xk"), m_currentXcvrKeyPending, QStringLiteral("^xk"),
                      QStringLiteral("ATU Xcvr Key write failed"), ValueRule::Plain);
}

bool EditorModel::WriteBanner() {
  return writeChecked(Setting::Banner, QStringLiteral("^bt"), m_currentBannerPending, QStringLiteral("^bt"),
                      QStringLiteral("Banner write failed"), ValueRule::NoCaret);
}

bool EditorModel::WriteThresholds(quint8 kind) {
  const QString message = QStringLiteral("Thresholds write failed");
  // The kind is unsigned, so an upper bound is enough. It is tested before thresholdPending and
  // thresholdLetter use the kind.
  if (kind > kNoMatchKind) return EditorExchange::refuse(message);
  const QString* pending = thresholdPending(kind);
  QString values;
  for (int band = 0; band < kBands; ++band) {
    if (!Replies::isThreshold(pending[band])) return EditorExchange::refuse(message);
    // Each value brings its own leading blank, so the mnemonic needs none: 150 and 200 for the
    // first two bands begin the command as "^stsab 150 200". This is the blank-separated form that
    // thresholdFields splits again.
    values += u' ' + pending[band];
  }
  const QString mnemonic = QStringLiteral("^st") + Replies::thresholdLetter(kind) + QStringLiteral("ab");
  return writeChecked(thresholdSetting(kind), mnemonic, values, mnemonic, message, ValueRule::Plain);
}

bool EditorModel::WriteNetIP() {
  // The blank belongs to the set prefix only and takes the place that textAfterSeparator skips
  // when it reads the address back.
  return writeChecked(Setting::NetIP, QStringLiteral("^ip "), m_currentNetIPPending, QStringLiteral("^ip"),
                      kNetIPFailed, ValueRule::NoCaret);
}

bool EditorModel::WriteNetPort() {
  return writeChecked(Setting::NetPort, QStringLiteral("^cp "), m_currentNetPortPending, QStringLiteral("^cp"),
                      kNetPortFailed, ValueRule::NoCaret);
}

bool EditorModel::WriteNetMask() {
  return writeChecked(Setting::NetMask, QStringLiteral("^nm "), m_currentNetMaskPending, QStringLiteral("^nm"),
                      kNetMaskFailed, ValueRule::NoCaret);
}

bool EditorModel::WriteNetGateway() {
  return writeChecked(Setting::NetGateway, QStringLiteral("^gw "), m_currentNetGatewayPending, QStringLiteral("^gw"),
                      kNetGatewayFailed, ValueRule::NoCaret);
}

bool EditorModel::WriteDHCP() {
  // The number is written straight after the mnemonic, at the position where digitSwitch looks for
  // its digit.
  return writeChecked(Setting::DHCPSetting, QStringLiteral("^dh"), QString::number(m_currentDHCPPending), QStringLiteral("^dh"),
                      QStringLiteral("DHCP write failed"), ValueRule::Plain);
}

bool EditorModel::WriteWOL() {
  return writeChecked(Setting::WOLSetting, QStringLiteral("^wl"), QString::number(m_currentWOLPending), QStringLiteral("^wl"),
                      QStringLiteral("Wake On LAN write failed"), ValueRule::Plain);
}

bool EditorModel::WritePF1() {
  // The mnemonic is four characters long here, so the text follows it without a blank. Both
  // function keys use ValueRule::KeyCommands, the one place where that rule is chosen.
  return writeChecked(Setting::PF1, QStringLiteral("^pf1"), m_currentPF1Pending, QStringLiteral("^pf1"),
                      QStringLiteral("PF1 Key write failed"), ValueRule::KeyCommands);
}

bool EditorModel::WritePF2() {
  return writeChecked(Setting::PF2, QStringLiteral("^pf2"), m_currentPF2Pending, QStringLiteral("^pf2"),
                      QStringLiteral("PF2 Key write failed"), ValueRule::KeyCommands);
}

bool EditorModel::WriteATUSettingsPerBin() {
  // A closed gate counts as success with nothing sent, so a caller going through the writes does
  // not take the skipped setting for a failure.
  if (!gateOpen(kSettingsPerBinGate)) return true;
  return writeChecked(Setting::SettingsPerBin, QStringLiteral("^abab"), Replies::settingsPerBinValues(m_currentATUSettingsPerBinPending),
                      QStringLiteral("^abab"), QStringLiteral("ATU Settings Per Bin write failed"),
                      ValueRule::Plain);
}

bool EditorModel::WriteAntEnableV3() {
  const QString message = QStringLiteral("Antenna Enable write failed");
  // The whole table is checked before any band is sent, so a refused table leaves the amplifier's as it was.
  QString rows[kBands];
  for (int band = 0; band < kBands; ++band) {
    for (int a = 0; a < kAntennas; ++a) {
      if (!Replies::isAntennaCell(m_AntEnabledV3[band][a])) return EditorExchange::refuse(message);
      rows[band] += m_AntEnabledV3[band][a];
    }
  }
  // Both V3 settings must have been read although only the cells are sent, because the cells and
  // the preferred column share the m_AntEnabledV3 array.
  if (!wasRead(Setting::AntEnableV3) || !wasRead(Setting::AntPreferredV3)) return EditorExchange::refuse(message);
  // Declared outside the loop on purpose: all 11 exchanges draw on this one budget. A budget made
  // per band would start afresh each time.
  EditorExchange::ResendBudget budget;
  for (int band = 0; band < kBands; ++band) {
    const QString command = QStringLiteral("^ae") + Replies::bandDigits(band) + QStringLiteral("all");
    const auto transmission = EditorExchange::setThenQuery(command, rows[band], command + u';');
    if (!transmission) return EditorExchange::refuse(message);
    // The first five characters name the command and the band, "^ae04" for band 4, so the answer
    // to another band does not pass. The lambda holds echo by reference and must not be kept
    // beyond this pass of the loop.
    const QString echo = transmission->left(5);
    const auto valid = [&echo](const QString& r) { return EditorExchange::holds(r, echo); };
    const QString reply = budget.exchange(*transmission, EditorExchange::kTableWriteBudget, valid);
    // The first failing band ends the write. The bands before it have already been sent by then,
    // and the later ones are not.
    if (reply.isEmpty() || !valid(reply)) return EditorExchange::refuse(message);
  }
  return true;
}

bool EditorModel::WriteAntPreferredV3() {
  const QString message = QStringLiteral("Antenna Preferred write failed");
  QString values[kBands];
  for (int band = 0; band < kBands; ++band) {
    const QString& cell = m_AntEnabledV3[band][kTablePreferredColumn];
    // The table shows words where the command takes a number: "Last Used" in any case becomes "0",
    // and any other entry goes out as it stands.
    values[band] = cell.compare(kLastUsed, Qt::CaseInsensitive) == 0 ? QStringLiteral("0") : cell;
    // Every band passes this test before the sending loop starts, so an unsuitable entry in the
    // last band stops the write before the first band goes out.
    if (!EditorExchange::isSafeValue(values[band], ValueRule::Plain)) return EditorExchange::refuse(message);
  }
  if (!wasRead(Setting::AntEnableV3) || !wasRead(Setting::AntPreferredV3)) return EditorExchange::refuse(message);
  EditorExchange::ResendBudget budget;
  for (int band = 0; band < kBands; ++band) {
    const QString command = QStringLiteral("^ap") + Replies::bandDigits(band);
    const auto transmission = EditorExchange::setThenQuery(command, values[band], command + u';');
    if (!transmission) return EditorExchange::refuse(message);
    const QString echo = transmission->left(5);
    const auto valid = [&echo](const QString& r) { return EditorExchange::holds(r, echo); };
    // Same exchange as in WriteAntEnableV3, but with kWaitBudget in place of kTableWriteBudget,
    // since each command here carries one short entry and not a row of cells.
    const QString reply = budget.exchange(*transmission, EditorExchange::kWaitBudget, valid);
    if (reply.isEmpty() || !valid(reply)) return EditorExchange::refuse(message);
  }
  return true;
}
