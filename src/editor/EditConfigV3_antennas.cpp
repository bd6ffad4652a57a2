// The "ANT Enable" page: the band choice shows a band's (or all bands') connectors and preferred antenna; connector and preferred edits go into the pending strings and, from 3.00, into antennas 1 and 2 of the table and the grid.
#include "editor/EditConfigV3.h"
#include "platform/Numbers.h"
#include "ui/FormKit.h"

namespace {

constexpr int kAllBands = 11;
constexpr int kGridAntenna1 = 1;
constexpr int kGridAntenna2 = 2;
constexpr int kGridPreferred = 33;
constexpr int kGridRows = 12;
const QString kLastUsed = QStringLiteral("Last Used");
const QString kDisabled = QStringLiteral("D");

CheckBox::State byCount(int count) {
  return count == EditorModel::kBands ? CheckBox::Checked : count > 0 ? CheckBox::Indeterminate : CheckBox::Unchecked;
}

// A band's character replaced, the others kept; a string the read never filled gets its bands.
QString withBand(const QString& bands, int band, QChar value) {
  QString out = bands.leftJustified(EditorModel::kBands, u'0');
  out[band] = value;
  return out;
}

}  // namespace

int EditConfigV3::chosenAntennaBand() {
  for (int band = 0; band < kBands; ++band)
    if (AntennaBandButton(band)->value()) return band;
  return -1;
}

// A refresh, not an edit: m_startup holds this page's handlers back while the controls change.
void EditConfigV3::AntennaBandButton_Action(RadioButton* sender) {
  if (m_startup) return;
  const int i = sender->index();
  const bool table = gateOpen(kTableV3Gate);
  // Before the guard, so the "ANT Enable V3" page's band choice runs in full.
  if (table) AntBandButtonV3(i)->setValue(true);
  m_startup = true;
  AntEnabled(0)->setValue(false);
  AntEnabled(1)->setValue(false);
  for (int choice = 0; choice <= 2; ++choice) AntPreferred(choice)->setValue(false);
  if (i == kAllBands) {
    int ant1 = 0, ant2 = 0, preferred[3] = {0, 0, 0};
    for (int band = 0; band < kBands; ++band) {
      const QChar c = band < m_currentAntEnablePending.size() ? m_currentAntEnablePending[band] : QChar();
      if (c == u'1' || c == u'0') ++ant1;
      if (c == u'2' || c == u'0') ++ant2;
      const QChar p = band < m_currentAntPreferredPending.size() ? m_currentAntPreferredPending[band] : QChar();
      if (p >= u'0' && p <= u'2') ++preferred[p.unicode() - u'0'];
    }
    AntEnabled(0)->setState(byCount(ant1));
    AntEnabled(1)->setState(byCount(ant2));
    if (preferred[1] == kBands) AntPreferred(1)->setValue(true);
    if (preferred[2] == kBands) AntPreferred(2)->setValue(true);
    if (preferred[0] == kBands) AntPreferred(0)->setValue(true);
  } else {
    const QChar c = i < m_currentAntEnablePending.size() ? m_currentAntEnablePending[i] : QChar();
    if (c == u'0' || c == u'1') AntEnabled(0)->setValue(true);
    if (c == u'0' || c == u'2') AntEnabled(1)->setValue(true);
    QChar p = i < m_currentAntPreferredPending.size() ? m_currentAntPreferredPending[i] : QChar();
    // A preferred antenna beyond the two connectors has no button here.
    if (table && readNumber(GridList()->cell(i, kGridPreferred)) > 2) p = u'3';
    if (p == u'0') AntPreferred(0)->setValue(true);
    else if (p == u'1') AntPreferred(1)->setValue(true);
    else if (p == u'2') AntPreferred(2)->setValue(true);
  }
  m_startup = false;
}

// The two connectors are never both off: whichever box goes off last, "ANT 2" comes back on.
// The boxes are read afresh at each test, since the handler changes them (and may run nested).
void EditConfigV3::AntEnabled_Action(CheckBox* sender) {
  if (m_startup) return;
  const int k = sender->index();
  CheckBox* ant1 = AntEnabled(0);
  CheckBox* ant2 = AntEnabled(1);
  const bool table = gateOpen(kTableV3Gate);
  QString bands = m_currentAntEnablePending;
  int firstRow = 0, lastRow = kGridRows - 1;
  if (AntennaBandButton(kAllBands)->value()) {
    CheckBox* other = AntEnabled(1 - k);
    if (other->state() == CheckBox::Indeterminate) other->setState(CheckBox::Unchecked);
    if (ant1->state() == CheckBox::Checked && ant2->state() == CheckBox::Checked) bands = QString(kBands, u'0');
    if (ant1->state() == CheckBox::Checked && ant2->state() == CheckBox::Unchecked) bands = QString(kBands, u'1');
    if (ant1->state() == CheckBox::Unchecked && ant2->state() == CheckBox::Checked) bands = QString(kBands, u'2');
    if (ant1->state() == CheckBox::Unchecked && ant2->state() == CheckBox::Unchecked) {
      ant2->setValue(true);
      bands = QString(kBands, u'2');
    }
  } else {
    const int band = chosenAntennaBand();
    if (band < 0) return;
    if (!ant1->value() && !ant2->value()) ant2->setValue(true);
    if (ant1->value() && ant2->value()) bands = withBand(bands, band, u'0');
    else if (ant1->value()) bands = withBand(bands, band, u'1');
    else if (ant2->value()) bands = withBand(bands, band, u'2');
    firstRow = lastRow = band;
  }
  if (table) {
    // The fields' own text change records antennas 1 and 2 in the table for the band shown.
    const QString first = ant1->value() ? QStringLiteral("1") : kDisabled;
    AntEnabledV3(0)->setText(first);
    for (int row = firstRow; row <= lastRow; ++row) GridList()->setCell(row, kGridAntenna1, first);
    const QString second = ant2->value() ? QStringLiteral("2") : kDisabled;
    AntEnabledV3(1)->setText(second);
    for (int row = firstRow; row <= lastRow; ++row) GridList()->setCell(row, kGridAntenna2, second);
  }
  m_currentAntEnablePending = bands;
  // Over the table's own test, which the fields' text change left.
  setApplyEnabled(isDirty());
}

// The table's preferred entries stay as they are: only the grid shows this choice.
void EditConfigV3::AntPreferred_Action(RadioButton*) {
  if (m_startup) return;
  int choice = -1;
  for (int c = 0; c <= 2 && choice < 0; ++c)
    if (AntPreferred(c)->value()) choice = c;
  if (choice < 0) return;
  const QChar code = QChar(u'0' + choice);
  const QString gridText = choice == 0 ? kLastUsed : QString(code);
  const bool table = gateOpen(kTableV3Gate);
  QString bands;
  if (AntennaBandButton(kAllBands)->value()) {
    bands = QString(kBands, code);
    if (table)
      for (int row = 0; row < kGridRows; ++row) GridList()->setCell(row, kGridPreferred, gridText);
  } else {
    const int band = chosenAntennaBand();
    if (band < 0) return;
    bands = withBand(m_currentAntPreferredPending, band, code);
    if (table) GridList()->setCell(band, kGridPreferred, gridText);
  }
  m_currentAntPreferredPending = bands;
  if (table) {
    GridList()->setCell(kAllBands, kGridPreferred, gridText);
    const QString first = GridList()->cell(0, kGridPreferred);
    for (int row = 1; row < kBands; ++row)
      if (GridList()->cell(row, kGridPreferred) != first) GridList()->setCell(kAllBands, kGridPreferred, QStringLiteral(" "));
  }
  setApplyEnabled(isDirty());
}
