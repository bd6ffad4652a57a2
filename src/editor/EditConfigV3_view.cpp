// What the settings editor's queries, read and apply show on the window's controls.
#include "editor/EditConfigV3.h"
#include "ui/FormKit.h"

namespace {

// Puts values that the read or the apply has already worked out onto the window's controls, and
// turns the model's box states into the control's own. Setting a control can run its change
// handler at once. Handlers that test m_startup stay quiet during the read, while the others, such
// as those of the thresholds and the two ATU choices, store the shown value as pending. Showing is
// therefore part of how the pending values get filled.
constexpr int kAllBands = 11;
constexpr int kNoticeTextSize = 18;

CheckBox::State stateOf(EditorModel::BoxState state) {
  switch (state) {
    case EditorModel::BoxState::Checked: return CheckBox::Checked;
    case EditorModel::BoxState::Mixed: return CheckBox::Indeterminate;
    default: return CheckBox::Unchecked;
  }
}

}  // namespace

void EditConfigV3::showAntennaEnable(BoxState ant1, BoxState ant2) {
  AntEnabled(0)->setState(stateOf(ant1));
  AntEnabled(1)->setState(stateOf(ant2));
}

// The buttons are not in argument order: element 0 is "Last Used", elements 1 and 2 are the
// antennas.
void EditConfigV3::showAntennaPreferred(bool ant1, bool ant2, bool lastUsed) {
  AntPreferred(1)->setValue(ant1);
  AntPreferred(2)->setValue(ant2);
  AntPreferred(0)->setValue(lastUsed);
}

// An empty optional leaves its box as it stands, so a band without a value is not shown as off.
// Element 11 is the "All" box.
void EditConfigV3::showHiSwrRetune(const std::array<std::optional<BoxState>, 12>& boxes) {
  for (int element = 0; element <= kAllBands; ++element)
    if (boxes[element]) RetuneBand(element)->setState(stateOf(*boxes[element]));
}

void EditConfigV3::showAtuModeSwitch(int element) { ATUModeSwitch(element)->setValue(true); }

void EditConfigV3::showXcvrKey(int element) { ATUXcvrKey(element)->setValue(true); }

// Returns what the fields hold after the set, not the arguments, so the caller compares against
// the text really shown.
std::pair<QString, QString> EditConfigV3::showBanner(const QString& line1, const QString& line2) {
  BannerLine1()->setText(line1);
  BannerLine2()->setText(line2);
  return {BannerLine1()->text(), BannerLine2()->text()};
}

void EditConfigV3::showThreshold(int kind, const QString& text) {
  // The kind is the index here, so this order must match the numbering of the kind constants. The
  // set runs thresholdChanged: "2.5" is stored as "025", and "120" is first corrected to "99.9"
  // and stored as "999".
  TextField* fields[] = {StopSearchThreshold(), RetuneThreshold(), BypassThreshold(), NoMatchThreshold()};
  fields[kind]->setText(text);
}

void EditConfigV3::showNetText(Setting setting, const QString& text) {
  switch (setting) {
    case Setting::NetIP: IPField()->setText(text); break;
    case Setting::NetPort: PortNumField()->setText(text); break;
    case Setting::NetMask: SubNetField()->setText(text); break;
    case Setting::NetGateway: GatewayField()->setText(text); break;
    default: break;
  }
}

void EditConfigV3::showMAC(const QString& text) { MACField()->setText(text); }

// Any setting other than DHCPSetting lands on the WOL box, so callers must pass one of these two.
void EditConfigV3::showSwitch(Setting setting, bool checked) {
  (setting == Setting::DHCPSetting ? DHCP() : WOL())->setValue(checked);
}

void EditConfigV3::showPFKey(Setting setting, const QString& text) {
  (setting == Setting::PF1 ? PF1Text() : PF2Text())->setText(text);
}

void EditConfigV3::showSettingPerBin(int band, const QString& text) { ATUSettingsPerBin(band)->setText(text); }

void EditConfigV3::showGridCell(int row, int column, const QString& text) { GridList()->setCell(row, column, text); }

// Needs m_startup set. Otherwise each field set would run AntEnabledV3_TextChange, which in the
// "All" view would write the blank that marks differing bands into every band's table entry.
void EditConfigV3::showAntennasAllBands(const QStringList& cells) {
  for (int a = 0; a < cells.size(); ++a) GridList()->setCell(kAllBands, a + 1, cells[a]);
  // The page starts in its "All" view.
  for (int a = 0; a < cells.size(); ++a) AntEnabledV3(a)->setText(GridList()->cell(kAllBands, a + 1));
}

// Rows are appended to what the popup already holds. Without agreement the grid gets a blank and
// the popup's selection is left alone.
void EditConfigV3::showPreferredV3(const QStringList& menuRows, bool agree, const QString& common) {
  for (const QString& row : menuRows) AntPrefMenu()->addRow(row);
  if (!agree) {
    GridList()->setCell(kAllBands, kTablePreferredColumn + 1, QStringLiteral(" "));
    AntPreferred(0)->setValue(false);
    return;
  }
  GridList()->setCell(kAllBands, kTablePreferredColumn + 1, common);
  if (common == QStringLiteral("1")) AntPreferred(1)->setValue(true);
  else if (common == QStringLiteral("2")) AntPreferred(2)->setValue(true);
  else if (common == QStringLiteral("Last Used")) AntPreferred(0)->setValue(true);
  // The first row containing the text wins, so rows must come in ascending order: "2" then finds
  // "ANT 2" before "ANT 12".
  for (int row = 0; row < AntPrefMenu()->listCount(); ++row) {
    if (AntPrefMenu()->list(row).contains(common, Qt::CaseInsensitive)) {
      AntPrefMenu()->setListIndex(row);
      break;
    }
  }
}

// The controls are enabled before the focus returns, because giveFocusBack passes over a disabled
// one. Apply is left to setApplyEnabled.
void EditConfigV3::showReadEnded(bool tableV3) {
  EditConfigPanelV3()->setEnabled(true);
  SaveButton()->setEnabled(true);
  CancelButton()->setEnabled(true);
  HelpButton()->setEnabled(true);
  if (!tableV3) {
    GridList()->setEnabled(false);
    BandAntGroupV3()->setEnabled(false);
    EnabledAntNumbers()->setEnabled(false);
    PreferredGroup()->setEnabled(false);
    // The open event gave every label the size 12; the notices want theirs back.
    LinuxAntMessage()->setTextSize(kNoticeTextSize);
    LinuxAntMessage()->setVisible(true);
    LinuxGridMessage()->setVisible(true);
    LinuxGridMessage()->setTextSize(kNoticeTextSize);
  }
  // Clears any text set earlier, so a notice meant to stay has to be shown after this call.
  StatusLabel()->setText(QString());
  giveFocusBack(m_focusBeforeRead);
}

void EditConfigV3::setApplyEnabled(bool enabled) { ApplyButton()->setEnabled(enabled); }
