// The "ANT Enable V3" page: the 32 antenna fields (a click selects, keys are filtered, a change goes into the table, the grid and the active flags), the band choice, and the preferred antenna popup.
#include "editor/EditConfigV3.h"
#include "ui/FormKit.h"

namespace {

constexpr int kAllBands = 11;
constexpr int kGridPreferred = 33;
const QString kLastUsed = QStringLiteral("Last Used");
const QString kDisabled = QStringLiteral("D");
const QString kBandsDiffer = QStringLiteral(" ");

constexpr char16_t kReturn = 13, kTab = 9, kBackspace = 8;

bool isDisabled(const QString& text) { return text.compare(kDisabled, Qt::CaseInsensitive) == 0; }
QString antennaRow(int antenna) { return QStringLiteral("ANT %1").arg(antenna + 1); }

// Holds the pages' handlers back while a handler changes controls itself, and gives the guard
// back as it found it (these run nested inside one another).
class StartupScope {
public:
  explicit StartupScope(bool& startup) : m_startup(startup), m_was(startup) { m_startup = true; }
  ~StartupScope() { m_startup = m_was; }

private:
  bool& m_startup;
  bool m_was;
};

}  // namespace

bool EditConfigV3::AntEnabledV3_MouseDown(TextField* sender, int, int) {
  if (m_startup) return false;
  // The next admitted key replaces the field's one character.
  TextField* field = AntEnabledV3(sender->index());
  field->setFocus(Qt::MouseFocusReason);
  field->selectAll();
  return true;
}

// Antennas 1 and 2 follow the "ANT Enable" page's connectors: antenna 1 only on connector 1,
// antenna 2 only on connector 2, and never both disabled.
bool EditConfigV3::AntEnabledV3_KeyDown(TextField* sender, const QString& key) {
  const char16_t code = key.isEmpty() ? 0 : key.at(0).unicode();
  const bool disable = code == u'D' || code == u'd';
  if (!(code == kReturn || code == kTab || code == kBackspace || disable || code == u'1' || code == u'2')) return true;
  const int i = sender->index();
  if (i > 1) return false;
  if (code == kReturn || code == kTab || code == kBackspace) return false;
  const char16_t own = i == 0 ? u'1' : u'2';
  if (!disable && code != own) return true;
  if (disable && isDisabled(AntEnabledV3(1 - i)->text())) return true;
  AntEnabled(i)->setValue(!disable);
  return false;
}

void EditConfigV3::AntEnabledV3_TextChange(TextField* sender) {
  if (m_startup) return;
  const int i = sender->index();
  const QString text = sender->text();
  if (text.size() > 1) {
    sender->setText(text.left(1));
    return;
  }
  const int b = m_currentAntBand;
  const bool active = !isDisabled(text);
  if (b == kAllBands) {
    for (int band = 0; band < kBands; ++band) {
      m_AntEnabledV3[band][i] = text;
      m_AntActivePerBand[band][i] = active;
    }
    for (int row = 0; row <= kAllBands; ++row) GridList()->setCell(row, i + 1, text);
  } else {
    m_AntEnabledV3[b][i] = text;
    m_AntActivePerBand[b][i] = active;
    GridList()->setCell(b, i + 1, text);
    bool agree = true;
    for (int band = 0; band < kBands && agree; ++band)
      agree = m_AntEnabledV3[band][i].compare(text, Qt::CaseInsensitive) == 0;
    GridList()->setCell(kAllBands, i + 1, agree ? text : kBandsDiffer);
  }
  {
    // Rebuilding and searching the popup chooses nothing: its selections store no preferred antenna.
    const StartupScope quiet(m_startup);
    PopupMenu* menu = AntPrefMenu();
    menu->deleteAllRows();
    menu->addRow(kLastUsed);
    for (int a = 0; a < kAntennas; ++a) {
      const bool listed = b == kAllBands ? QStringList{kBandsDiffer, QStringLiteral("1"), QStringLiteral("2")}.contains(
                                               AntEnabledV3(a)->text())
                                         : m_AntActivePerBand[b][a];
      if (listed) menu->addRow(antennaRow(a));
    }
    const QString preferred = GridList()->cell(b == kAllBands ? kAllBands : b, kGridPreferred);
    if (preferred != kBandsDiffer) {
      // The preferred antenna's row; else the first row holding its number; else "Last Used".
      int row = 0;
      for (int r = 0; r < menu->listCount(); ++r)
        if (menu->list(r).contains(preferred, Qt::CaseInsensitive)) {
          row = r;
          break;
        }
      menu->setListIndex(row);
    }
  }
  setApplyEnabled(isDirtyV3());
}

// The two antenna pages show one band: this selects the "ANT Enable" page's button, whose
// handler selects this one back, which is selected already and raises nothing.
void EditConfigV3::AntBandButtonV3_Action(RadioButton* sender) {
  if (m_startup) return;
  const int k = sender->index();
  AntennaBandButton(k)->setValue(true);
  m_startup = true;
  PopupMenu* menu = AntPrefMenu();
  menu->deleteAllRows();
  menu->addRow(kLastUsed);
  if (k != kAllBands) {
    for (int a = 0; a < kAntennas; ++a) AntEnabledV3(a)->setText(m_AntEnabledV3[k][a]);
    for (int a = 0; a < kAntennas; ++a)
      if (m_AntActivePerBand[k][a]) menu->addRow(antennaRow(a));
  } else {
    for (int a = 0; a < kAntennas; ++a) {
      const QString all = GridList()->cell(kAllBands, a + 1);
      AntEnabledV3(a)->setText(all);
      if (all == kBandsDiffer || all == QStringLiteral("1") || all == QStringLiteral("2")) menu->addRow(antennaRow(a));
    }
  }
  const QString preferred = GridList()->cell(k, kGridPreferred);
  if (preferred != kBandsDiffer) {
    for (int r = 0; r < menu->listCount(); ++r)
      if (menu->list(r).contains(preferred, Qt::CaseInsensitive)) {
        menu->setListIndex(r);
        break;
      }
  }
  m_currentAntBand = quint8(k);
  m_startup = false;
}

void EditConfigV3::AntPrefMenu_Change(PopupMenu* sender) {
  if (m_startup) return;
  if (sender->listIndex() < 0) return;  // a popup emptied or rebuilt chooses nothing
  const QString text = sender->text();
  const QString value = text == kLastUsed ? text : text.mid(4);
  // Mirrored on the "ANT Enable" page, whose handler runs to its end first.
  if (value == kLastUsed) AntPreferred(0)->setValue(true);
  else if (value == QStringLiteral("1")) AntPreferred(1)->setValue(true);
  else if (value == QStringLiteral("2")) AntPreferred(2)->setValue(true);
  else
    for (int choice = 0; choice <= 2; ++choice) AntPreferred(choice)->setValue(false);
  const int b = m_currentAntBand;
  if (b != kAllBands) {
    m_AntEnabledV3[b][kTablePreferredColumn] = value;
    GridList()->setCell(b, kGridPreferred, value);
  } else {
    for (int band = 0; band < kBands; ++band) {
      m_AntEnabledV3[band][kTablePreferredColumn] = value;
      GridList()->setCell(band, kGridPreferred, value);
    }
    GridList()->setCell(kAllBands, kGridPreferred, value);
  }
  const QString first = GridList()->cell(0, kGridPreferred);
  bool agree = true;
  for (int band = 1; band < kBands && agree; ++band)
    agree = GridList()->cell(band, kGridPreferred).compare(first, Qt::CaseInsensitive) == 0;
  GridList()->setCell(kAllBands, kGridPreferred, agree ? first : kBandsDiffer);
  // Over the connectors' test, which the mirrored choice left.
  setApplyEnabled(isDirtyV3());
}
