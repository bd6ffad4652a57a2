// The settings editor's queries: each reads one setting into its read and pending value and shows it.
#include <QtGlobal>

#include "editor/EditorExchange.h"
#include "editor/EditorModel.h"
#include "editor/EditorReplies.h"
#include "platform/Format.h"
#include "platform/Numbers.h"

using EditorExchange::query;
namespace Replies = EditorReplies;

namespace {

const QString kLastUsed = QStringLiteral("Last Used");
// Two characters, a backslash and an "n", not a line feed: the form in which m_currentBanner keeps
// its line break.
const QString kLineBreak = QStringLiteral("\\n");

// A box for a count of bands out of eleven.
EditorModel::BoxState boxFor(int count) {
  // Only 0 and 11 give a definite state; 1 to 10 bands give Mixed.
  if (count == 0) return EditorModel::BoxState::Unchecked;
  if (count == EditorModel::kBands) return EditorModel::BoxState::Checked;
  return EditorModel::BoxState::Mixed;
}

}  // namespace

// Shared by the settings that hold one character per band. Read and pending change together and
// only after a reply has passed, so a failed query leaves both as they were and a completed one
// leaves nothing for isDirty to find.
bool EditorModel::queryPerBand(const QString& mnemonic, Setting setting, QString& read, QString& pending) {
  QString value;
  const auto reply = query(mnemonic + u';', [&](const QString& r) {
    const auto v = Replies::perBandString(r, mnemonic);
    // The test hands the parsed value out as it accepts the reply. As query stops at the first
    // reply that passes, the value belongs to the reply it returns.
    if (v) value = *v;
    return v.has_value();
  });
  if (!reply) return false;
  read = value;
  pending = value;
  markRead(setting);
  return true;
}

bool EditorModel::QueryAntennaEnable() {
  if (!queryPerBand(QStringLiteral("^aeab"), Setting::AntEnable, m_currentAntEnable, m_currentAntEnablePending)) return false;
  int ant1 = 0, ant2 = 0;
  for (const QChar c : m_currentAntEnable) {
    // "0" stands for both antennas and counts for each. With six bands at "1" and five at "0",
    // ant1 reaches 11 and its box is checked, while ant2 reaches 5 and its box is mixed.
    if (c == u'1' || c == u'0') ++ant1;
    if (c == u'2' || c == u'0') ++ant2;
  }
  showAntennaEnable(boxFor(ant1), boxFor(ant2));
  return true;
}

bool EditorModel::QueryAntennaPreferred() {
  if (!queryPerBand(QStringLiteral("^apab"), Setting::AntPreferred, m_currentAntPreferred, m_currentAntPreferredPending))
    return false;
  // Only a character that fills all eleven bands selects its choice, so at most one of the three
  // flags is true and mixed bands clear them all.
  const auto all = [this](QChar c) { return m_currentAntPreferred.count(c) == kBands; };
  showAntennaPreferred(all(u'1'), all(u'2'), all(u'0'));
  return true;
}

bool EditorModel::QueryHiSwrRetune() {
  if (!queryPerBand(QStringLiteral("^hsab"), Setting::HiSwrRetune, m_currentHiSwrRetune, m_currentHiSwrRetunePending))
    return false;
  std::array<std::optional<BoxState>, 12> boxes;
  int off = 0, on = 0;
  for (int band = 0; band < kBands; ++band) {
    // The index needs a character for every band, so a string must have its full length before it
    // is stored.
    const QChar c = m_currentHiSwrRetune.at(band);
    if (c == u'0') {
      boxes[band] = BoxState::Unchecked;
      ++off;
    } else if (c == u'1') {
      boxes[band] = BoxState::Checked;
      ++on;
    }
  }
  // The "All" box follows from both counts. Four bands off and seven on set it to Mixed twice;
  // eleven off make it Unchecked, and the next line then leaves it alone because on is 0.
  if (off > 0) boxes[11] = off == kBands ? BoxState::Unchecked : BoxState::Mixed;
  if (on > 0) boxes[11] = on == kBands ? BoxState::Checked : BoxState::Mixed;
  showHiSwrRetune(boxes);
  return true;
}

bool EditorModel::QueryAtuModeSwitch() {
  QString value;
  const auto reply = query(QStringLiteral("^aa;"), [&](const QString& r) {
    const auto v = Replies::oneCharacter(r, QStringLiteral("^aa"));
    if (v) value = *v;
    return v.has_value();
  });
  if (!reply) return false;
  m_currentAtuModeSwitch = m_currentAtuModeSwitchPending = value;
  markRead(Setting::AtuModeSwitch);
  // Any character but "0" selects element 1, while the stored pair keeps the character as
  // received.
  showAtuModeSwitch(value == u'0' ? 0 : 1);
  return true;
}

bool EditorModel::QueryXcvrKey() {
  QString value;
  const auto reply = query(QStringLiteral("^xk;"), [&](const QString& r) {
    const auto v = Replies::oneCharacter(r, QStringLiteral("^xk"));
    if (v) value = *v;
    return v.has_value();
  });
  if (!reply) return false;
  m_currentXcvrKey = m_currentXcvrKeyPending = value;
  markRead(Setting::XcvrKey);
  showXcvrKey(value == u'0' ? 0 : 1);
  return true;
}

bool EditorModel::QueryBanner() {
  QString text;
  const auto reply = query(QStringLiteral("^bt;"), [&](const QString& r) {
    const auto v = Replies::bannerText(r);
    if (v) text = *v;
    return v.has_value();
  });
  if (!reply) return false;
  m_currentBanner = text;
  // The parsed text is split at a real line feed. A text without one gives an empty second line
  // through value(1), and anything after a second line feed is dropped.
  const QStringList lines = text.split(u'\n');
  // What the fields hold once set is the banner: their change handlers may not leave the pair unlike.
  const auto [line1, line2] = showBanner(lines.value(0), lines.value(1));
  m_currentBanner = line1 + kLineBreak + line2;
  m_currentBannerPending = m_currentBanner;
  markRead(Setting::Banner);
  return true;
}

bool EditorModel::QueryThresholds(quint8 kind) {
  // thresholdRead and thresholdPending take any unknown kind for the no-match kind, so a number
  // above 3 has to be turned away here or it would overwrite that kind's values.
  if (kind > kNoMatchKind) return false;
  QStringList fields;
  const QString request = QStringLiteral("^st") + Replies::thresholdLetter(kind) + QStringLiteral("ab;");
  const auto reply = query(request, [&](const QString& r) {
    const auto v = Replies::thresholdFields(r, kind);
    if (v) fields = *v;
    return v.has_value();
  });
  if (!reply) return false;
  QString* read = thresholdRead(kind);
  QString* pending = thresholdPending(kind);
  for (int band = 0; band < kBands; ++band) read[band] = fields[band];
  for (int band = 0; band < kBands; ++band) pending[band] = read[band];
  markRead(thresholdSetting(kind));
  // One field stands for all eleven bands, so it shows a number only if every band equals band 0.
  // A single different band leaves it empty, though each band's own value is stored.
  bool allEqual = true;
  for (int band = 1; band < kBands && allEqual; ++band)
    allEqual = read[band].compare(read[0], Qt::CaseInsensitive) == 0;
  // The stored number is ten times the shown one: "20" is shown as 2.
  showThreshold(kind, allEqual ? formatPattern(readNumber(read[0]) / 10, QStringLiteral("##.#")) : QString());
  return true;
}

// The pair is stored and marked before the view hook runs, so whatever the hook sets off on the
// window finds both values equal.
bool EditorModel::queryNetText(const QString& mnemonic, Setting setting, QString& read, QString& pending) {
  QString value;
  const auto reply = query(mnemonic + u';', [&](const QString& r) {
    const auto v = Replies::textAfterSeparator(r, mnemonic);
    if (v) value = *v;
    return v.has_value();
  });
  if (!reply) return false;
  read = pending = value;
  markRead(setting);
  showNetText(setting, value);
  return true;
}

bool EditorModel::QueryNetIP() {
  return queryNetText(QStringLiteral("^ip"), Setting::NetIP, m_currentNetIP, m_currentNetIPPending);
}

bool EditorModel::QueryNetPort() {
  return queryNetText(QStringLiteral("^cp"), Setting::NetPort, m_currentNetPort, m_currentNetPortPending);
}

bool EditorModel::QueryNetMask() {
  return queryNetText(QStringLiteral("^nm"), Setting::NetMask, m_currentNetMask, m_currentNetMaskPending);
}

bool EditorModel::QueryNetGateway() {
  return queryNetText(QStringLiteral("^gw"), Setting::NetGateway, m_currentNetGateway, m_currentNetGatewayPending);
}

// The address has no read and pending pair and no mark, so it plays no part in the change tests. A
// failure still ends the initial read, like that of any other step.
bool EditorModel::QueryNetMAC() {
  QString value;
  const auto reply = query(QStringLiteral("^ma;"), [&](const QString& r) {
    const auto v = Replies::macAddress(r);
    if (v) value = *v;
    return v.has_value();
  });
  if (!reply) return false;
  showMAC(value);
  return true;
}

// Only the value 1 shows as checked; the pair keeps the number itself.
bool EditorModel::querySwitch(const QString& mnemonic, Setting setting, qint64& read, qint64& pending) {
  qint64 value = 0;
  const auto reply = query(mnemonic + u';', [&](const QString& r) {
    const auto v = Replies::digitSwitch(r, mnemonic);
    if (v) value = *v;
    return v.has_value();
  });
  if (!reply) return false;
  read = pending = value;
  markRead(setting);
  showSwitch(setting, value == 1);
  return true;
}

bool EditorModel::QueryDHCP() { return querySwitch(QStringLiteral("^dh"), Setting::DHCPSetting, m_currentDHCP, m_currentDHCPPending); }

bool EditorModel::QueryWOL() {
  // True lets the initial read go on past a setting the firmware lacks. The setting stays
  // unmarked, so wasRead still answers false for it.
  if (!gateOpen(kWakeAndKeysGate)) return true;
  return querySwitch(QStringLiteral("^wl"), Setting::WOLSetting, m_currentWOL, m_currentWOLPending);
}

bool EditorModel::queryPFKey(const QString& mnemonic, Setting setting, QString& read, QString& pending) {
  if (!gateOpen(kWakeAndKeysGate)) return true;
  QString value;
  const auto reply = query(mnemonic + u';', [&](const QString& r) {
    const auto v = Replies::textAfterSeparator(r, mnemonic);
    if (v) value = *v;
    return v.has_value();
  });
  if (!reply) return false;
  read = value;
  pending = value;
  markRead(setting);
  // The stored text keeps its commas and only a copy is changed for display, so "a,b" is shown as
  // "a;b". A semicolon in the stored text would end the command when the value is written.
  showPFKey(setting, QString(value).replace(u',', u';'));
  return true;
}

bool EditorModel::QueryPF1() { return queryPFKey(QStringLiteral("^pf1"), Setting::PF1, m_currentPF1, m_currentPF1Pending); }

bool EditorModel::QueryPF2() { return queryPFKey(QStringLiteral("^pf2"), Setting::PF2, m_currentPF2, m_currentPF2Pending); }

bool EditorModel::QueryATUSettingsPerBin() {
  if (!gateOpen(kSettingsPerBinGate)) return true;
  QStringList values;
  const auto reply = query(QStringLiteral("^abab;"), [&](const QString& r) {
    const auto v = Replies::settingsPerBin(r);
    if (v) values = *v;
    return v.has_value();
  });
  if (!reply) return false;
  markRead(Setting::SettingsPerBin);
  for (int band = 0; band < kBands; ++band) {
    m_currentATUSettingsPerBin[band] = values[band];
    m_currentATUSettingsPerBinPending[band] = values[band];
    // The field last, so that its change handler finds its band's pair already equal.
    showSettingPerBin(band, values[band]);
  }
  return true;
}

// Reads the table band by band under one shared re-send budget. A band that fails ends the read
// with the earlier bands already stored, but the setting is marked only after the last band, and
// ApplyChanges sends no table without that mark.
bool EditorModel::QueryAntEnableV3() {
  EditorExchange::ResendBudget budget;
  for (int band = 0; band < kBands; ++band) {
    const QString request = QStringLiteral("^ae") + Replies::bandDigits(band) + QStringLiteral("all;");
    const auto valid = [band](const QString& r) { return Replies::antennaCellsV3(r, band).has_value(); };
    // The reply is parsed once inside the budget to decide on a re-send and again here, since the
    // budget may run out and hand back a reply that failed.
    const auto cells = Replies::antennaCellsV3(budget.exchange(request, EditorExchange::kWaitBudget, valid), band);
    if (!cells) {
      // Unlike query, the budget does not resynchronise the link when it gives up, so this has to
      // be done here.
      EditorExchange::resynchronise();
      return false;
    }
    m_currentAntEnableV3 = *cells;
    for (int a = 0; a < kAntennas; ++a) {
      const QString c = cells->mid(a, 1);
      m_OrigAntEnabledV3[band][a] = c;
      m_AntEnabledV3[band][a] = c;
      showGridCell(band, a + 1, c);
      // Any cell but "D", in either letter case, makes the antenna active on that band.
      // QueryAntPreferredV3 builds its menu from these flags.
      if (c.compare(QStringLiteral("D"), Qt::CaseInsensitive) != 0) m_AntActivePerBand[band][a] = true;
    }
  }
  QStringList all;
  for (int a = 0; a < kAntennas; ++a) {
    QString common = m_AntEnabledV3[0][a];
    for (int band = 1; band < kBands; ++band)
      if (m_AntEnabledV3[band][a].compare(common, Qt::CaseInsensitive) != 0) {
        // A blank marks an antenna whose bands differ. One band unlike band 0 settles it, so the
        // rest are not compared.
        common = QStringLiteral(" ");
        break;
      }
    all.append(common);
  }
  markRead(Setting::AntEnableV3);
  showAntennasAllBands(all);
  return true;
}

// Needs QueryAntEnableV3 to have run before it, as the initial read arranges, because the menu
// rows come from band 0's active flags.
bool EditorModel::QueryAntPreferredV3() {
  EditorExchange::ResendBudget budget;
  bool agree = true;
  for (int band = 0; band < kBands; ++band) {
    const QString request = QStringLiteral("^ap") + Replies::bandDigits(band) + u';';
    const auto valid = [](const QString& r) { return Replies::preferredV3(r).has_value(); };
    const auto value = Replies::preferredV3(budget.exchange(request, EditorExchange::kWaitBudget, valid));
    if (!value) {
      EditorExchange::resynchronise();
      return false;
    }
    m_currentAntPreferredV3 = *value;
    // The table holds the shown text and not the received "0", so code that reads this column back
    // meets "Last Used" there.
    const QString v = *value == QStringLiteral("0") ? kLastUsed : *value;
    m_OrigAntEnabledV3[band][kTablePreferredColumn] = v;
    m_AntEnabledV3[band][kTablePreferredColumn] = v;
    showGridCell(band, kTablePreferredColumn + 1, v);
    // Comparing each band with the one before is enough: if all neighbours are equal, all bands
    // are. Values 1, 1, 2 clear the flag at band 2 and nothing sets it again.
    if (band > 0 && v.compare(m_OrigAntEnabledV3[band - 1][kTablePreferredColumn], Qt::CaseInsensitive) != 0)
      agree = false;
  }
  QStringList menuRows;
  for (int a = 0; a < kAntennas; ++a)
    if (m_AntActivePerBand[0][a]) menuRows.append(QStringLiteral("ANT ") + QString::number(a + 1));
  markRead(Setting::AntPreferredV3);
  showPreferredV3(menuRows, agree, agree ? m_AntEnabledV3[0][kTablePreferredColumn] : QString());
  return true;
}
