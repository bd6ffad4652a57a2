// The editor's control arrays: every member's event reaches its array's one handler, which tells the members apart by their index alone.
#include "EditsFixture.h"

namespace {

TEST_F(Edits, EachArraysHandlerTellsItsMembersApartByIndex) {
  EditConfigV3* e = openRead("03.00");
  for (int i = 0; i <= 11; ++i) {
    SCOPED_TRACE(i);
    e->AntBandButtonV3(i)->click();
    EXPECT_EQ(e->m_currentAntBand, i);
    EXPECT_TRUE(e->AntennaBandButton(i)->value());
    // Moves the selection away first, so that the next click really changes it: for 5 it goes 0
    // then 5, for 0 it goes 11 then 0.
    e->AntennaBandButton(i == 0 ? 11 : 0)->click();
    e->AntennaBandButton(i)->click();
    EXPECT_TRUE(e->AntBandButtonV3(i)->value()) << "the ANT Enable button of the same index";
    e->ThresholdsBandButton(i)->click();
    // Index 11 is "All", not a band of its own, so the current threshold band is checked for 0 to
    // 10 only.
    if (i < 11) EXPECT_EQ(e->m_currentThresholdBand, i);
  }
  for (int i = 0; i <= 10; ++i) {
    SCOPED_TRACE(i);
    e->RetuneBand(i)->click();
    EXPECT_EQ(e->m_currentHiSwrRetunePending[i], u'0');
    EXPECT_EQ(e->m_currentHiSwrRetunePending.count(u'0'), 1);
    // The second click takes the "0" back, which is why the count above is 1 for each band.
    e->RetuneBand(i)->click();
    e->ATUSettingsPerBin(i)->setText(QString::number(i + 10));
    EXPECT_EQ(e->m_currentATUSettingsPerBinPending[i], QString::number(i + 10));
  }
  e->AntennaBandButton(11)->click();
  // Index 0 comes last so that its click, too, changes the choice.
  for (int i : {1, 2, 0}) {
    e->AntPreferred(i)->click();
    EXPECT_EQ(e->m_currentAntPreferredPending, QString(11, QChar(u'0' + i)));
  }
  for (int i : {1, 0}) {
    e->ATUModeSwitch(i)->click();
    EXPECT_EQ(e->m_currentAtuModeSwitchPending, QString::number(i));
    e->ATUXcvrKey(i)->click();
    EXPECT_EQ(e->m_currentXcvrKeyPending, QString::number(i));
  }
  e->AntEnabled(1)->click();
  EXPECT_EQ(e->m_currentAntEnablePending, QString(11, u'1')) << "ANT 2 off";
  e->AntEnabled(0)->click();
  EXPECT_EQ(e->m_currentAntEnablePending, QString(11, u'2')) << "ANT 1 off, ANT 2 back on";
  // "All" is still selected, so a field's text goes to every band; row 7 stands for them. After
  // field i, columns 2 to i hold "1" and the rest "D".
  for (int i = 2; i < 32; ++i) {
    e->AntEnabledV3(i)->setText(QStringLiteral("1"));
    for (int a = 2; a < 32; ++a) ASSERT_EQ(e->m_AntEnabledV3[7][a], a <= i ? QStringLiteral("1") : QStringLiteral("D")) << i;
  }
}

}  // namespace
