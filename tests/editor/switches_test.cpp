// The "ATU HiSWR Retune", "ATU Mode Switch" and "ATU XCVR Key" pages over the simulator: band boxes and their "All" box, the two choices, and what Apply sends.
#include "EditsFixture.h"

namespace {

TEST_F(Edits, RetuneBoxesAndTheAllBox) {
  EditConfigV3* e = openRead("01.54");
  ASSERT_EQ(e->RetuneBand(11)->state(), CheckBox::Checked);
  // Box 11 is the one for all bands. The pending string after the click has one digit per band,
  // and apply is true exactly when that string differs from the eleven ones that were read.
  struct Step {
    int box;
    const char* pending;
    CheckBox::State all;
    bool apply;
  };
  const Step steps[] = {
      {3, "11101111111", CheckBox::Indeterminate, true},   // 7 MHz off
      {3, "11111111111", CheckBox::Checked, false},         // on again: as read
      {10, "11111111110", CheckBox::Indeterminate, true},
      {11, "11111111111", CheckBox::Checked, false},        // a click on the mixed box checks it
      {11, "00000000000", CheckBox::Unchecked, true},
      {0, "10000000000", CheckBox::Indeterminate, true},
      {0, "00000000000", CheckBox::Unchecked, true},        // the last band off
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.box);
    e->RetuneBand(s.box)->click();
    EXPECT_EQ(e->m_currentHiSwrRetunePending, QString::fromLatin1(s.pending));
    EXPECT_EQ(e->RetuneBand(11)->state(), s.all);
    for (int band = 0; band < 11; ++band) EXPECT_EQ(e->RetuneBand(band)->value(), s.pending[band] == '1') << band;
    EXPECT_EQ(e->ApplyButton()->isEnabled(), s.apply);
  }
  // The bands go out together as one string, not as one command per changed box.
  EXPECT_EQ(pressApply(e), QList<QByteArray>{"^hsab00000000000;"});
}

// Band 3 is read as off. Filling the boxes must leave the pending string as read, or Apply would
// be enabled without an edit.
TEST_F(Edits, RetuneBoxesSetByTheReadStoreNothing) {
  EditConfigV3* e = openRead("01.54", "differ");
  EXPECT_EQ(e->m_currentHiSwrRetunePending, QStringLiteral("11101111111"));
  EXPECT_FALSE(e->RetuneBand(3)->value());
  EXPECT_EQ(e->RetuneBand(11)->state(), CheckBox::Indeterminate);
  EXPECT_FALSE(e->ApplyButton()->isEnabled());
}

TEST_F(Edits, TheTwoChoicesStoreTheirIndex) {
  EditConfigV3* e = openRead("01.54");
  e->ATUModeSwitch(1)->click();
  EXPECT_EQ(e->m_currentAtuModeSwitchPending, QStringLiteral("1"));
  EXPECT_TRUE(e->ApplyButton()->isEnabled());
  e->ATUXcvrKey(0)->click();
  EXPECT_EQ(e->m_currentXcvrKeyPending, QStringLiteral("0"));
  EXPECT_EQ(pressApply(e), (QList<QByteArray>{"^aa1;", "^xk0;"}));
  EXPECT_FALSE(e->ApplyButton()->isEnabled());
  // The apply made 1 the read value, so going back to 0 is a new change, although 0 was what the
  // first read gave.
  e->ATUModeSwitch(0)->click();
  EXPECT_TRUE(e->ApplyButton()->isEnabled());
}

TEST_F(Edits, AKeySettingReadAsTwoSelectsTheSecondChoiceAndEnablesApply) {
  EditConfigV3* e = openRead("01.54", "agree", [](SimEditorSettings& s) { s.xcvrKey = "2"; });
  EXPECT_TRUE(e->ATUXcvrKey(1)->value());
  // Selecting the second choice stores its index 1 as pending over the 2 that was read. The two
  // now differ, so Apply is enabled without a click and writes the 1.
  EXPECT_EQ(e->m_currentXcvrKeyPending, QStringLiteral("1"));
  EXPECT_TRUE(e->ApplyButton()->isEnabled());
  EXPECT_EQ(pressApply(e), QList<QByteArray>{"^xk1;"});
}

}  // namespace
