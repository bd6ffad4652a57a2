// The "ANT Enable V3" page and the "ANT Grid" over the simulator at 3.00: the antenna fields' keys, clicks and changes, the band choice, the preferred popup, and the two antenna pages following each other.
#include "EditsFixture.h"

namespace {

// Rows exist just for the enabled antennas, so a row's position depends on the band. Tests
// therefore compare the whole list or look a row up by its text.
QStringList menuRows(EditConfigV3* e) {
  QStringList rows;
  for (int r = 0; r < e->AntPrefMenu()->listCount(); ++r) rows << e->AntPrefMenu()->list(r);
  return rows;
}

// Builds the one-character string the key handler takes, also for codes such as 13, 9 and 8.
QString key(int code) { return QString(QChar(code)); }

// Calls the key handler directly, without key events. A result of true means the key was refused,
// and an accepted D or 1 on antenna 1 must also move the ANT 1 check box of the other page.
TEST_F(Edits, AntennaFieldsAdmitOnlyTheTablesCharacters) {
  EditConfigV3* e = openRead("03.00");
  TextField* field5 = e->AntEnabledV3(4);
  struct Case {
    int code;
    bool refused;
  };
  // Either case of D, the two connector numbers, and Return, Tab and Backspace must pass; other
  // letters, digits, the space and Delete's 127 must not.
  const Case cases[] = {{'D', false}, {'d', false}, {'1', false}, {'2', false}, {13, false}, {9, false}, {8, false},
                        {'A', true},  {'x', true},  {'3', true},  {'0', true},  {' ', true}, {127, true}};
  for (const Case& c : cases) EXPECT_EQ(e->AntEnabledV3_KeyDown(field5, key(c.code)), c.refused) << c.code;

  // Antenna 1 takes connector 1 only, antenna 2 connector 2 only, never both disabled.
  TextField* field1 = e->AntEnabledV3(0);
  TextField* field2 = e->AntEnabledV3(1);
  EXPECT_TRUE(e->AntEnabledV3_KeyDown(field1, key('2')));
  EXPECT_TRUE(e->AntEnabledV3_KeyDown(field2, key('1')));
  // The steps build on each other: antenna 1 has to show D before antenna 2's D can be refused,
  // and the 1 that follows undoes the change so that Apply ends disabled.
  EXPECT_FALSE(e->AntEnabledV3_KeyDown(field1, key('d')));
  EXPECT_EQ(e->AntEnabled(0)->state(), CheckBox::Unchecked) << "D clears ANT 1";
  EXPECT_EQ(field1->text(), QStringLiteral("D"));
  EXPECT_TRUE(e->AntEnabledV3_KeyDown(field2, key('D'))) << "antenna 1 shows D";
  EXPECT_FALSE(e->AntEnabledV3_KeyDown(field1, key('1')));
  EXPECT_EQ(e->AntEnabled(0)->state(), CheckBox::Checked);
  EXPECT_EQ(e->m_currentAntEnablePending, QStringLiteral("00000000000"));
  EXPECT_FALSE(e->ApplyButton()->isEnabled());
}

// Sends real mouse and key events, so the editor is shown, turned to the page and laid out first.
TEST_F(Edits, AClickSelectsTheCharacterSoAKeyReplacesIt) {
  EditConfigV3* e = openRead("03.00");
  e->show();
  e->EditConfigPanelV3()->setValue(1);
  QApplication::processEvents();
  TextField* field = e->AntEnabledV3(9);
  QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(4, 4));
  EXPECT_EQ(field->selectedText(), QStringLiteral("D"));
  QTest::keyClick(field, Qt::Key_1);
  EXPECT_EQ(field->text(), QStringLiteral("1"));
  // No band was chosen after opening, so the edit is for all bands and must reach each of the
  // eleven, 0 to 10.
  for (int band = 0; band <= 10; ++band) EXPECT_EQ(e->m_AntEnabledV3[band][9], QStringLiteral("1")) << band;
  field->selectAll();
  QTest::keyClick(field, Qt::Key_D);  // a lower-case d
  EXPECT_EQ(field->text(), QStringLiteral("D"));
  EXPECT_EQ(e->m_AntEnabledV3[2][9], QStringLiteral("D"));
  EXPECT_FALSE(e->m_AntActivePerBand[2][9]);
  QTest::keyClick(field, Qt::Key_Backspace);
  EXPECT_EQ(e->m_AntEnabledV3[4][9], QString()) << "an emptied field is stored as it is";
  // Only D lowers the flag in these steps: the empty text raises it again.
  EXPECT_TRUE(e->m_AntActivePerBand[4][9]);
}

// Follows antenna 5 through single-band and all-band edits. The steps share one editor, so each
// starts from the table the one before left.
TEST_F(Edits, AnAntennaEditOnOneBandOrAll) {
  EditConfigV3* e = openRead("03.00", "table");
  // 7 MHz: antenna 5 on connector 2.
  e->AntBandButtonV3(3)->click();
  EXPECT_EQ(e->m_currentAntBand, 3);
  EXPECT_TRUE(e->AntennaBandButton(3)->value()) << "the other page follows";
  e->AntEnabledV3(4)->setText(QStringLiteral("2"));
  EXPECT_EQ(e->m_AntEnabledV3[3][4], QStringLiteral("2"));
  // Grid columns run one ahead of the table's index: antenna 5 is index 4 in the table and column
  // 5 in the grid, and the preferred antenna is index 32 and column 33.
  EXPECT_EQ(e->GridList()->cell(3, 5), QStringLiteral("2"));
  // Row 11 stands for all bands and goes blank once 7 MHz differs from the others.
  EXPECT_EQ(e->GridList()->cell(11, 5), QStringLiteral(" "));
  EXPECT_TRUE(e->m_AntActivePerBand[3][4]);
  EXPECT_EQ(menuRows(e), QStringList({"Last Used", "ANT 1", "ANT 4", "ANT 5"}));
  EXPECT_EQ(e->AntPrefMenu()->text(), QStringLiteral("Last Used"));
  EXPECT_TRUE(e->ApplyButton()->isEnabled());
  EXPECT_EQ(e->m_AntEnabledV3[3][32], QStringLiteral("Last Used")) << "the rebuilt popup stores nothing";

  // 1.8 MHz prefers antenna 5: disabling it drops its row, and the search that ends on
  // "Last Used" stores nothing.
  e->AntBandButtonV3(0)->click();
  ASSERT_EQ(e->AntPrefMenu()->text(), QStringLiteral("ANT 5"));
  e->AntEnabledV3(4)->setText(QStringLiteral("D"));
  EXPECT_FALSE(menuRows(e).contains("ANT 5"));
  EXPECT_EQ(e->AntPrefMenu()->text(), QStringLiteral("Last Used"));
  // The popup's text and the stored choice part here: the popup shows "Last Used" while the table
  // and the grid keep 5.
  EXPECT_EQ(e->m_AntEnabledV3[0][32], QStringLiteral("5"));
  EXPECT_EQ(e->GridList()->cell(0, 33), QStringLiteral("5"));
  EXPECT_FALSE(e->AntPreferred(0)->value());
  e->AntEnabledV3(4)->setText(QStringLiteral("1"));

  // "All": antenna 5 disabled everywhere, its flags cleared, the others' kept.
  e->AntBandButtonV3(11)->click();
  // Antenna 5 now has 1 at 1.8 MHz and 2 at 7 MHz, so the common field is blank; antenna 1 has the
  // same value on every band.
  EXPECT_EQ(e->AntEnabledV3(4)->text(), QStringLiteral(" "));
  EXPECT_EQ(e->AntEnabledV3(0)->text(), QStringLiteral("1"));
  e->AntEnabledV3(4)->setText(QStringLiteral("D"));
  for (int band = 0; band <= 10; ++band) {
    EXPECT_EQ(e->m_AntEnabledV3[band][4], QStringLiteral("D")) << band;
    EXPECT_FALSE(e->m_AntActivePerBand[band][4]) << band;
  }
  for (int row = 0; row <= 11; ++row) EXPECT_EQ(e->GridList()->cell(row, 5), QStringLiteral("D")) << row;
  EXPECT_TRUE(e->m_AntActivePerBand[0][2]);
  EXPECT_FALSE(menuRows(e).contains("ANT 5"));

  // Back to the table as read: Apply off, though the port waits to be written.
  e->PortNumField()->setText(QStringLiteral("1600"));
  e->AntBandButtonV3(0)->click();
  // Together with the D on 7 MHz below, this undoes the "All" edit: as read, antenna 5 had 1 at
  // 1.8 MHz and D on the other bands.
  e->AntEnabledV3(4)->setText(QStringLiteral("1"));
  e->AntBandButtonV3(3)->click();
  e->AntEnabledV3(4)->setText(QStringLiteral("D"));
  EXPECT_FALSE(e->isDirtyV3());
  EXPECT_FALSE(e->ApplyButton()->isEnabled());
}

// Looking through the bands must change nothing, so Apply's state is taken first and compared at
// the end.
TEST_F(Edits, TheBandChoiceFillsTheFieldsAndThePopup) {
  EditConfigV3* e = openRead("03.00", "table", [](SimEditorSettings& s) {
    // Band 6 enables indexes 0, 11 and 19, which are antennas 1, 12 and 20, and prefers antenna 2,
    // which is disabled there.
    s.antennasV3[6] = QByteArray(32, 'D');
    s.antennasV3[6][0] = '1';
    s.antennasV3[6][11] = '2';
    s.antennasV3[6][19] = '1';
    s.preferredV3[6] = "2";
  });
  const bool applyBefore = e->ApplyButton()->isEnabled();
  e->AntBandButtonV3(0)->click();
  EXPECT_EQ(e->AntEnabledV3(4)->text(), QStringLiteral("1"));
  EXPECT_EQ(menuRows(e), QStringList({"Last Used", "ANT 1", "ANT 2", "ANT 3", "ANT 4", "ANT 5"}));
  EXPECT_EQ(e->AntPrefMenu()->text(), QStringLiteral("ANT 5"));
  EXPECT_TRUE(e->AntennaBandButton(0)->value());
  // A preferred antenna not enabled on its band: the first row holding its number.
  e->AntBandButtonV3(6)->click();
  EXPECT_EQ(menuRows(e), QStringList({"Last Used", "ANT 1", "ANT 12", "ANT 20"}));
  // The search is for the text "2" within a row: "Last Used" and "ANT 1" lack it, and "ANT 12"
  // comes before "ANT 20".
  EXPECT_EQ(e->AntPrefMenu()->text(), QStringLiteral("ANT 12"));
  // "All": fields show what the bands share, the popup every antenna enabled somewhere.
  e->AntBandButtonV3(11)->click();
  EXPECT_EQ(e->AntEnabledV3(0)->text(), QStringLiteral("1"));
  // Antenna 2 is enabled at 1.8 MHz but D on band 6, so there is no common value to show.
  EXPECT_EQ(e->AntEnabledV3(1)->text(), QStringLiteral(" "));
  EXPECT_EQ(e->AntEnabledV3(31)->text(), QStringLiteral("D"));
  EXPECT_EQ(menuRows(e), QStringList({"Last Used", "ANT 1", "ANT 2", "ANT 3", "ANT 4", "ANT 5", "ANT 12", "ANT 20"}));
  EXPECT_EQ(e->AntPrefMenu()->listIndex(), -1) << "the bands prefer different antennas";
  EXPECT_EQ(e->ApplyButton()->isEnabled(), applyBefore);
  EXPECT_FALSE(e->isDirtyV3());
}

// Stores a choice for one band, then for all, and follows the second through Apply to the
// simulator's settings.
TEST_F(Edits, ThePreferredPopupStoresForTheBandShown) {
  EditConfigV3* e = openRead("03.00", "table");
  e->AntBandButtonV3(5)->click();
  e->AntPreferred(0)->setValue(true);  // a stale button, which the choice clears
  const int row12 = menuRows(e).indexOf("ANT 12");
  // indexOf gives -1 for a missing row and 0 is "Last Used", so anything above 0 is a real antenna
  // row.
  ASSERT_GT(row12, 0);
  // The popup already stands at "ANT 12", so it is moved away first to make choosing that row a
  // change.
  e->AntPrefMenu()->setListIndex(0);
  e->AntPrefMenu()->setListIndex(row12);
  EXPECT_EQ(e->m_AntEnabledV3[5][32], QStringLiteral("12"));
  EXPECT_EQ(e->GridList()->cell(5, 33), QStringLiteral("12"));
  // The bands still prefer different antennas, so the row for all bands stays blank.
  EXPECT_EQ(e->GridList()->cell(11, 33), QStringLiteral(" "));
  EXPECT_EQ(e->AntPreferred(0)->value() || e->AntPreferred(1)->value() || e->AntPreferred(2)->value(), false);
  EXPECT_FALSE(e->ApplyButton()->isEnabled()) << "12 is what 14 MHz had";

  // "Last Used" for all bands: the table, the grid, and the "ANT Enable" page's button.
  e->AntBandButtonV3(11)->click();
  e->AntPrefMenu()->setListIndex(0);
  for (int band = 0; band <= 10; ++band) EXPECT_EQ(e->m_AntEnabledV3[band][32], QStringLiteral("Last Used")) << band;
  for (int row = 0; row <= 11; ++row) EXPECT_EQ(e->GridList()->cell(row, 33), QStringLiteral("Last Used")) << row;
  EXPECT_TRUE(e->AntPreferred(0)->value());
  EXPECT_EQ(e->m_currentAntPreferredPending, QStringLiteral("00000000000"));
  EXPECT_TRUE(e->ApplyButton()->isEnabled()) << "1.8 and 14 MHz preferred 5 and 12";
  // The comma operator runs left to right: the log is emptied, Apply is clicked, and only then is
  // the wire read, so the list holds just what Apply sent.
  const QList<QByteArray> commands = commandsOf((sim.clearLog(), e->ApplyButton()->click(), wire()));
  // "Last Used" travels as 0 after the two-digit band: "^ap000;" is band 00 and "^ap050;" is band
  // 05.
  EXPECT_TRUE(commands.contains("^ap000;"));
  EXPECT_TRUE(commands.contains("^ap050;"));
  EXPECT_EQ(settings().preferredV3[5], "0");
  EXPECT_TRUE(messages.isEmpty());
}

// No band button is pressed: after the read the editor stands at all bands, so one choice fills
// every band and the grid's row 11.
TEST_F(Edits, ChoosingAnAntennaForAllBandsStoresItEverywhere) {
  EditConfigV3* e = openRead("03.00", "table");
  const int row4 = menuRows(e).indexOf("ANT 4");
  ASSERT_GT(row4, 0) << menuRows(e).join(',').toStdString();
  e->AntPrefMenu()->setListIndex(row4);
  for (int band = 0; band <= 10; ++band) EXPECT_EQ(e->m_AntEnabledV3[band][32], QStringLiteral("4")) << band;
  EXPECT_EQ(e->GridList()->cell(11, 33), QStringLiteral("4"));
}

}  // namespace
