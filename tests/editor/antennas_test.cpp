// The "ANT Enable" page over the simulator: what a band choice shows, the connector and preferred edits, the firmware-3.00 fields and grid they keep in step, and what Apply sends.
#include "EditsFixture.h"

namespace {

using State = CheckBox::State;
constexpr State U = CheckBox::Unchecked, C = CheckBox::Checked, M = CheckBox::Indeterminate;

QString preferredShown(EditConfigV3* e) {
  QString out;
  for (int i = 0; i < 3; ++i) out += e->AntPreferred(i)->value() ? QString::number(i) : QStringLiteral("-");
  return out;
}

TEST_F(Edits, TheBandChoiceShowsConnectorsAndPreferred) {
  struct Case {
    const char* enable;
    const char* preferred;
    int band;
    State ant1, ant2;
    const char* shown;  // the preferred button selected, by index, "-" for each one not
  };
  const Case cases[] = {
      {"01111111111", "00000000000", 11, C, M, "0--"},
      {"11111111112", "00000000001", 11, M, M, "---"},
      {"22222222222", "22222222222", 11, U, C, "--2"},
      {"00000200000", "00000100000", 5, U, C, "-1-"},
      {"00000200000", "00000100000", 0, C, C, "0--"},
      {"00000X00000", "00000900000", 5, U, U, "---"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.enable) + " band " + std::to_string(c.band));
    EditConfigV3* e = openRead("01.54", "agree", [&](SimEditorSettings& s) {
      s.antEnable = c.enable;
      s.antPreferred = c.preferred;
    });
    if (c.band != 11) e->AntennaBandButton(c.band)->click();
    EXPECT_EQ(e->AntEnabled(0)->state(), c.ant1);
    EXPECT_EQ(e->AntEnabled(1)->state(), c.ant2);
    EXPECT_EQ(preferredShown(e), QString::fromLatin1(c.shown));
    EXPECT_FALSE(e->ApplyButton()->isEnabled()) << "showing is no edit";
  }
}

TEST_F(Edits, ConnectorEditsNeverLeaveBothOff) {
  struct Case {
    const char* what;
    const char* enable;
    int band;
    int clicked;
    State ant1, ant2;
    const char* stored;
  };
  const Case cases[] = {
      {"one band, ANT 1 alone, off", "00010000000", 3, 0, U, C, "00020000000"},
      {"one band, ANT 2 alone, off", "00020000000", 3, 1, U, C, "00020000000"},
      {"one band, both, ANT 1 off", "00000000000", 3, 0, U, C, "00020000000"},
      {"one band, ANT 1 alone, ANT 2 on", "00010000000", 3, 1, C, C, "00000000000"},
      {"All, ANT 1 mixed, ANT 2 off", "02222222222", 11, 1, U, C, "22222222222"},
      {"All, ANT 2 mixed, clicked on", "01111111111", 11, 1, C, C, "00000000000"},
      {"All, both mixed, ANT 1 on", "11111111112", 11, 0, C, U, "11111111111"},
      {"All, both on, ANT 2 off", "00000000000", 11, 1, C, U, "11111111111"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditConfigV3* e = openRead("01.54", "agree", [&](SimEditorSettings& s) { s.antEnable = c.enable; });
    if (c.band != 11) e->AntennaBandButton(c.band)->click();
    e->AntEnabled(c.clicked)->click();
    EXPECT_EQ(e->AntEnabled(0)->state(), c.ant1);
    EXPECT_EQ(e->AntEnabled(1)->state(), c.ant2);
    EXPECT_EQ(e->m_currentAntEnablePending, QString::fromLatin1(c.stored));
    EXPECT_EQ(e->ApplyButton()->isEnabled(), QByteArray(c.stored) != c.enable);
    EXPECT_EQ(e->m_currentAntPreferredPending, QStringLiteral("00000000000")) << "the preferred antenna stays";
    // Below 3.00 nothing of the table moves.
    EXPECT_EQ(e->AntEnabledV3(0)->text(), QStringLiteral("D"));
    EXPECT_EQ(e->GridList()->cell(0, 1), QString());
    if (e->ApplyButton()->isEnabled())
      EXPECT_EQ(pressApply(e), QList<QByteArray>{"^aeab" + QByteArray(c.stored) + ";"});
  }
}

TEST_F(Edits, PreferredEditsForOneBandOrAll) {
  EditConfigV3* e = openRead("01.54");
  e->AntPreferred(2)->click();
  EXPECT_EQ(e->m_currentAntPreferredPending, QStringLiteral("22222222222"));
  e->AntennaBandButton(4)->click();
  EXPECT_TRUE(e->AntPreferred(2)->value());
  e->AntPreferred(1)->click();
  EXPECT_EQ(e->m_currentAntPreferredPending, QStringLiteral("22221222222"));
  // "All" then a single band shows that band's values.
  e->AntennaBandButton(11)->click();
  EXPECT_EQ(preferredShown(e), QStringLiteral("---"));
  e->AntennaBandButton(4)->click();
  EXPECT_EQ(preferredShown(e), QStringLiteral("-1-"));
  EXPECT_EQ(pressApply(e), QList<QByteArray>{"^apab22221222222;"});
}

TEST_F(Edits, At300ConnectorEditsReachAntennasOneAndTwoAndTheGrid) {
  EditConfigV3* e = openRead("03.00");
  // Under "All": every band, grid rows 0 to 11.
  e->AntEnabled(0)->click();  // both on before: ANT 1 off
  EXPECT_EQ(e->m_currentAntEnablePending, QStringLiteral("22222222222"));
  EXPECT_EQ(e->AntEnabledV3(0)->text(), QStringLiteral("D"));
  EXPECT_EQ(e->AntEnabledV3(1)->text(), QStringLiteral("2"));
  for (int row = 0; row <= 11; ++row) {
    EXPECT_EQ(e->GridList()->cell(row, 1), QStringLiteral("D")) << row;
    EXPECT_EQ(e->GridList()->cell(row, 2), QStringLiteral("2")) << row;
  }
  for (int band = 0; band <= 10; ++band) EXPECT_EQ(e->m_AntEnabledV3[band][0], QStringLiteral("D")) << band;
  EXPECT_TRUE(e->isDirtyV3());
  EXPECT_TRUE(e->ApplyButton()->isEnabled());
  // One band: that band's row and the "All" row's summary; the other page follows the band.
  e->AntennaBandButton(3)->click();
  EXPECT_TRUE(e->AntBandButtonV3(3)->value());
  EXPECT_EQ(e->m_currentAntBand, 3);
  e->AntEnabled(0)->click();  // ANT 1 on again for 7 MHz
  EXPECT_EQ(e->m_currentAntEnablePending, QStringLiteral("22202222222"));
  EXPECT_EQ(e->m_AntEnabledV3[3][0], QStringLiteral("1"));
  EXPECT_EQ(e->GridList()->cell(3, 1), QStringLiteral("1"));
  EXPECT_EQ(e->GridList()->cell(11, 1), QStringLiteral(" "));
  EXPECT_EQ(e->GridList()->cell(4, 1), QStringLiteral("D"));
  // Apply writes the two-connector string, then the whole table.
  const QList<QByteArray> commands = commandsOf((sim.clearLog(), e->ApplyButton()->click(), wire()));
  ASSERT_GE(commands.size(), 2 + 44);
  EXPECT_EQ(commands[0], "^aeab22202222222;");
  EXPECT_EQ(commands[2], "^ae00allD2" + QByteArray(30, 'D') + ";");
  EXPECT_EQ(commands[8], "^ae03all12" + QByteArray(30, 'D') + ";");
  EXPECT_EQ(settings().antennasV3[5], "D2" + QByteArray(30, 'D'));
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Edits, At300TheGridHoldsThePreferredColumn) {
  EditConfigV3* e = openRead("03.00", "table");
  // 14 MHz prefers antenna 12: no button for it.
  e->AntennaBandButton(5)->click();
  EXPECT_EQ(preferredShown(e), QStringLiteral("---"));
  e->AntennaBandButton(1)->click();
  EXPECT_EQ(preferredShown(e), QStringLiteral("0--"));
  // Last Used on 1.8 MHz: its cell, and the "All" row only where every band agrees.
  e->AntennaBandButton(0)->click();
  e->AntPreferred(0)->click();
  EXPECT_EQ(e->GridList()->cell(0, 33), QStringLiteral("Last Used"));
  EXPECT_EQ(e->GridList()->cell(11, 33), QStringLiteral(" ")) << "14 MHz prefers 12";
  EXPECT_EQ(e->m_AntEnabledV3[0][32], QStringLiteral("5")) << "the table's own preferred entry stays";
  // "ANT 2" under "All": every row.
  e->AntennaBandButton(11)->click();
  e->AntPreferred(2)->click();
  EXPECT_EQ(e->m_currentAntPreferredPending, QStringLiteral("22222222222"));
  for (int row = 0; row <= 11; ++row) EXPECT_EQ(e->GridList()->cell(row, 33), QStringLiteral("2")) << row;
}

}  // namespace
