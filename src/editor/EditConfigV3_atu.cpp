// The "ATU HiSWR Retune", "ATU Mode Switch" and "ATU XCVR Key" pages: band boxes with their "All" box, and two choices each.
#include <QSignalBlocker>

#include "editor/EditConfigV3.h"
#include "ui/FormKit.h"

namespace {

constexpr int kAllBands = 11;

}  // namespace

// The initial read's selection runs these too: a read character other than "0" selects the
// second choice, which then stores "1".
void EditConfigV3::ATUModeSwitch_Action(RadioButton* sender) {
  m_currentAtuModeSwitchPending = QString::number(sender->index());
  setApplyEnabled(isDirty());
}

void EditConfigV3::ATUXcvrKey_Action(RadioButton* sender) {
  m_currentXcvrKeyPending = QString::number(sender->index());
  setApplyEnabled(isDirty());
}

void EditConfigV3::RetuneBand_Action(CheckBox* sender) {
  if (m_startup) return;
  const int i = sender->index();
  const bool on = sender->value();
  QString bands;
  if (i == kAllBands) {
    m_startup = true;
    for (int box = 0; box <= kAllBands; ++box) RetuneBand(box)->setValue(on);
    m_startup = false;
    bands = QString(kBands, on ? u'1' : u'0');
  } else {
    // A string the read never filled gets its bands, so one box changes one band.
    bands = m_currentHiSwrRetunePending.leftJustified(kBands, u'0');
    bands[i] = on ? u'1' : u'0';
  }
  int onCount = 0;
  for (int band = 0; band < kBands; ++band)
    if (band < bands.size() && bands[band] == u'1') ++onCount;
  {
    // The "All" box only shows the count here: a mixed state must not turn into the "All" branch.
    CheckBox* all = RetuneBand(kAllBands);
    const QSignalBlocker quiet(all);
    all->setState(onCount == kBands ? CheckBox::Checked : onCount == 0 ? CheckBox::Unchecked : CheckBox::Indeterminate);
    all->update();
  }
  m_currentHiSwrRetunePending = bands;
  setApplyEnabled(isDirty());
}
