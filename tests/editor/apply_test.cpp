// The change tests and the apply: what counts as changed, the order of the writes, what a failed write leaves, and what is copied.
#include "ModelFixture.h"

namespace {

class Apply : public ModelFixture {
protected:
  // A model that has read everything the revision has.
  void readAt(const QByteArray& revision) {
    // The revision is set before the query because it decides which settings the query reads. Log
    // and messages are cleared afterwards, so a test sees only what its own apply sends and
    // reports.
    setRevision(revision);
    model.StartQuery();
    // A failed ASSERT returns from this helper alone; the calling test still runs on.
    ASSERT_TRUE(model.readEnded);
    sim.clearLog();
    messages.clear();
  }
};

TEST_F(Apply, TheChangeTests) {
  readAt("01.54");
  ASSERT_FALSE(model.isDirty());
  struct Case {
    const char* what;
    std::function<void(EditorModel&)> edit;
    double revision;
    bool dirty;
  };
  // The pending texts are compared as text, not as numbers: threshold "15" against a stored "015"
  // is a change. Letter case counts for the banner but not for the PF keys. The PF keys and
  // Wake-on-LAN count only from 1.53, while the settings per bin already count at 1.52.
  const Case cases[] = {
      {"banner in other letter case", [](EditorModel& m) { m.m_currentBannerPending = "qlx3742\\nSIMULATOR"; }, 154, true},
      {"PF key in other letter case", [](EditorModel& m) { m.m_currentPF1Pending = "BPT18"; }, 154, false},
      {"address written the same", [](EditorModel& m) { m.m_currentNetIPPending = "192.168.1.100"; }, 154, false},
      {"threshold 15 against 015", [](EditorModel& m) { m.m_StopThresholdPending[4] = "15"; }, 154, true},
      {"threshold written the same", [](EditorModel& m) { m.m_StopThresholdPending[4] = "015"; }, 154, false},
      {"PF key at 1.52", [](EditorModel& m) { m.m_currentPF1Pending = "bpt07"; }, 152, false},
      {"PF key at 1.53", [](EditorModel& m) { m.m_currentPF1Pending = "bpt07"; }, 153, true},
      {"Wake-on-LAN at 1.52", [](EditorModel& m) { m.m_currentWOLPending = 1; }, 152, false},
      {"Wake-on-LAN at 1.53", [](EditorModel& m) { m.m_currentWOLPending = 1; }, 153, true},
      {"settings per bin at 1.52", [](EditorModel& m) { m.m_currentATUSettingsPerBinPending[9] = "9"; }, 152, true},
      {"DHCP", [](EditorModel& m) { m.m_currentDHCPPending = 1; }, 154, true},
      {"the table alone", [](EditorModel& m) { m.m_AntEnabledV3[2][5] = "1"; }, 300, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case edits its own copy of the model read at 1.54, so no edit carries over to the next.
    // The revision is a global outside the copy and is therefore set for every case, as a number:
    // 1.52 is 152.
    RecordingModel m = model;
    c.edit(m);
    Globals::m_dwMcuVersion = c.revision;
    EXPECT_EQ(m.isDirty(), c.dirty);
  }
}

// The edits pile up on one model: the "d" and the entry in row 11 are still there when the later
// checks expect no change, so each must go on counting as none.
TEST_F(Apply, TheTableChangeTest) {
  readAt("03.00");
  EXPECT_FALSE(model.isDirtyV3());
  model.m_AntEnabledV3[3][2] = "d";  // read as "D"
  EXPECT_FALSE(model.isDirtyV3());
  model.m_AntEnabledV3[11][0] = "2";  // the row without data
  EXPECT_FALSE(model.isDirtyV3());
  // Column 32 holds the preferred antenna, after the 32 antenna columns 0 to 31. Going back to
  // "last used" clears the change whatever the letter case.
  model.m_AntEnabledV3[10][32] = "2";
  EXPECT_TRUE(model.isDirtyV3());
  model.m_AntEnabledV3[10][32] = "last used";
  EXPECT_FALSE(model.isDirtyV3());
  model.m_AntEnabledV3[0][0] = "2";
  EXPECT_TRUE(model.isDirtyV3());
  // The table has its own change test; an edit there never shows in isDirty().
  EXPECT_FALSE(model.isDirty());
}

// The mnemonics of the set commands on the wire, in the order sent ("^cp", "^stbab", "^ae04").
QList<QByteArray> setMnemonics(const QByteArray& wire) {
  static const QList<QByteArray> known = {"^pf1",  "^pf2",  "^abab",  "^aeab",  "^apab", "^hsab", "^stbab",
                                          "^stnab", "^staab", "^stsab", "^dh",   "^wl",   "^cp",   "^ip",
                                          "^nm",   "^gw",   "^aa",    "^xk",    "^bt"};
  QList<QByteArray> out;
  for (const QByteArray& c : setCommandsOf(wire)) {
    // Five characters are just enough for a table command: "^ae04all12..." gives "^ae04". A
    // shorter mnemonic would drag part of its value along, "^cp 1600;" giving "^cp 1", so the
    // known names below replace it. A command not in the list keeps its five characters and still
    // shows up in a comparison.
    QByteArray name = c.left(5);  // the table's "^ae04", "^ap10"
    for (const QByteArray& k : known)
      if (c.startsWith(k)) {
        name = k;
        break;
      }
    out.append(name);
  }
  return out;
}

// Makes nineteen edits, one for each command that the order test expects ahead of the table.
void editEverything(EditorModel& m) {
  m.m_currentAntEnablePending = "12121212121";
  m.m_currentAntPreferredPending = "11111111111";
  m.m_currentHiSwrRetunePending = "00000000000";
  m.m_currentAtuModeSwitchPending = "1";
  m.m_currentXcvrKeyPending = "0";
  m.m_currentBannerPending = "NEW\\nBANNER";
  // One band of each threshold kind is enough: a kind is sent as a single command for all bands,
  // so four edits give four commands.
  for (int kind = 0; kind < 4; ++kind) m.thresholdPending(kind)[10] = "099";
  m.m_currentNetIPPending = "10.0.0.2";
  m.m_currentNetPortPending = "1600";
  m.m_currentNetMaskPending = "255.0.0.0";
  m.m_currentNetGatewayPending = "10.0.0.1";
  m.m_currentDHCPPending = 1;
  m.m_currentWOLPending = 1;
  m.m_currentPF1Pending = "bpt07";
  m.m_currentPF2Pending = "bpt15";
  m.m_currentATUSettingsPerBinPending[0] = "12";
}

TEST_F(Apply, WritesWhatChangedInItsOrderThenTheWholeTable) {
  readAt("03.00");
  editEverything(model);
  model.ApplyChanges();
  EXPECT_TRUE(messages.isEmpty());
  QList<QByteArray> expected = {"^pf1", "^pf2", "^abab", "^dh", "^wl", "^cp", "^ip", "^nm", "^gw", "^aeab",
                                "^apab", "^hsab", "^aa", "^xk", "^bt", "^stbab", "^stnab", "^staab", "^stsab"};
  // The table adds 22 commands: the enabled antennas of bands 00 to 10, then the preferred ones.
  // They are sent although editEverything() leaves the table alone.
  for (const char* table : {"^ae", "^ap"})
    for (int band = 0; band <= 10; ++band) expected.append(table + QByteArray::number(band).rightJustified(2, '0'));
  EXPECT_EQ(setMnemonics(wire()), expected);
  // Pending values are copied to the current ones once every write has succeeded, which is what
  // makes the model unchanged again and turns Apply off.
  EXPECT_FALSE(model.isDirty());
  EXPECT_EQ(model.applyEnabled, 0);
  EXPECT_EQ(model.m_currentNetPort, QStringLiteral("1600"));
  EXPECT_EQ(model.m_NoMatchThreshold[10], QStringLiteral("099"));
  EXPECT_TRUE(settings().violations.isEmpty());
}

TEST_F(Apply, WithoutEditsAt300OnlyTheTableIsWritten) {
  readAt("03.00");
  model.ApplyChanges();
  const QList<QByteArray> commands = commandsOf(wire());
  // 22 table writes, each followed by a query of the same entry: 2 x 11 bands x 2 = 44. That is
  // why the last command is "^ap10;", which carries no value.
  ASSERT_EQ(commands.size(), 44);
  EXPECT_EQ(setCommandsOf(wire()).size(), 22);
  EXPECT_EQ(commands.first(), "^ae00all12DDDDDDDDDDDDDDDDDDDDDDDDDDDDDD;");
  EXPECT_EQ(commands.last(), "^ap10;");
  EXPECT_EQ(model.applyEnabled, 0);
  // Below 3.00 nothing at all.
  RecordingModel older;
  setRevision("02.99");
  older.StartQuery();
  sim.clearLog();
  older.ApplyChanges();
  EXPECT_EQ(wire(), "");
}

TEST_F(Apply, AnUnansweredWriteStopsEverythingAfterIt) {
  readAt("01.54");
  model.m_currentNetPortPending = QStringLiteral("1600");
  model.m_currentNetIPPending = QStringLiteral("10.0.0.2");
  model.m_currentNetMaskPending = QStringLiteral("255.0.0.0");
  model.m_currentBannerPending = QStringLiteral("A\\nB");
  // A write is tried four times before it counts as failed. Four silent tries use up exactly one
  // write, so the second apply below gets its answer.
  fault("ip", {.silentTries = 4});
  model.ApplyChanges();
  EXPECT_EQ(messages, QStringList{"Net IP write failed"});
  // The port goes out before the address, so it has already been written when the address fails.
  // The mask and the banner are not sent at all.
  EXPECT_EQ(setCommandsOf(wire()), (QList<QByteArray>{"^cp 1600;", "^ip 10.0.0.2;", "^ip 10.0.0.2;",
                                                      "^ip 10.0.0.2;", "^ip 10.0.0.2;"}));
  // Copying waits for the whole apply, so even the port that was written keeps its old current
  // value and still counts as changed.
  EXPECT_EQ(model.m_currentNetPort, QStringLiteral("1500"));  // nothing copied
  EXPECT_EQ(model.m_currentNetIP, QStringLiteral("192.168.1.100"));
  EXPECT_EQ(model.applyEnabled, 1);
  // The next apply writes the port again before the address.
  sim.clearLog();
  messages.clear();
  model.ApplyChanges();
  EXPECT_EQ(setCommandsOf(wire()).mid(0, 2), (QList<QByteArray>{"^cp 1600;", "^ip 10.0.0.2;"}));
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_EQ(model.applyEnabled, 0);
}

TEST_F(Apply, CopiesOnlyWhatTheRevisionHas) {
  readAt("01.53");
  model.m_currentPF1Pending = QStringLiteral("bpt07");
  model.m_currentATUSettingsPerBinPending[4] = QStringLiteral("9");
  model.ApplyChanges();
  EXPECT_EQ(setCommandsOf(wire()), QList<QByteArray>{"^pf1bpt07;"});
  EXPECT_EQ(model.m_currentPF1, QStringLiteral("bpt07"));
  EXPECT_TRUE(model.m_currentATUSettingsPerBin[4].isEmpty());  // neither written nor copied
  // The settings per bin still differ from what was read, and isDirty() counts them at this
  // revision too, so Apply stays on after a successful apply.
  EXPECT_EQ(model.applyEnabled, 1);

  RecordingModel older;
  setRevision("01.52");
  older.StartQuery();
  sim.clearLog();
  older.m_currentPF1Pending = QStringLiteral("bpt07");
  older.m_currentWOLPending = 1;
  // At 1.52 neither edit counts as changed, so the apply sends nothing, copies nothing and leaves
  // Apply off, though the pending values do differ.
  EXPECT_FALSE(older.isDirty());
  older.ApplyChanges();
  EXPECT_EQ(wire(), "");
  EXPECT_TRUE(older.m_currentPF1.isEmpty());
  EXPECT_EQ(older.m_currentWOL, 0);
  EXPECT_EQ(older.applyEnabled, 0);
}

TEST_F(Apply, ABannerOrAddressCarryingACommandNeverPutsItOnTheWire) {
  readAt("01.54");
  // A semicolon ends a command on the wire, so this text would split into several commands,
  // "^on0;" among them.
  model.m_currentBannerPending = QStringLiteral("HELLO;^on0;\\nX");
  model.ApplyChanges();
  // With the banner put back, the address is the only difference left, so the second message can
  // come only from the address.
  model.m_currentBannerPending = model.m_currentBanner;
  model.m_currentNetIPPending = QStringLiteral(";^on0;");
  model.ApplyChanges();
  EXPECT_FALSE(wire().contains("^on0;"));
  // The refusal comes before anything is sent: not even the part ahead of the first semicolon goes
  // out, and there are no retries.
  EXPECT_EQ(wire(), "");
  EXPECT_EQ(messages, (QStringList{"Banner write failed", "Net IP write failed"}));
  EXPECT_EQ(model.applyEnabled, 1);
  EXPECT_TRUE(sim.state().panel.powerOn);
}

TEST_F(Apply, AnEditOfASettingNeverReadIsRefusedAndStaysPending) {
  setRevision("01.54");
  // The four silent tries fall on the query this time, so the port is never read while the other
  // settings can be.
  fault("cp", {.silentTries = 4});
  model.StartQuery();
  ASSERT_TRUE(model.wasRead(EditorModel::Setting::NetIP));
  ASSERT_FALSE(model.wasRead(EditorModel::Setting::NetPort));
  sim.clearLog();
  model.m_currentNetPortPending = QStringLiteral("1600");
  // The gateway is written after the port, so the empty wire below also shows that a refused write
  // stops the later ones, just as an unanswered one does.
  model.m_currentNetGatewayPending = QStringLiteral("10.0.0.1");
  model.ApplyChanges();
  EXPECT_EQ(messages, QStringList{"Net Port write failed"});
  EXPECT_EQ(wire(), "");
  EXPECT_EQ(model.m_currentNetPortPending, QStringLiteral("1600"));
  EXPECT_TRUE(model.m_currentNetPort.isEmpty());
  EXPECT_EQ(model.applyEnabled, 1);
}

TEST_F(Apply, TheTableIsSkippedWhenItWasNotReadWhole) {
  setRevision("03.00");
  fault("ap", {.silentTries = 4});
  model.StartQuery();
  ASSERT_TRUE(model.wasRead(EditorModel::Setting::AntEnableV3));
  ASSERT_FALSE(model.wasRead(EditorModel::Setting::AntPreferredV3));
  sim.clearLog();
  model.ApplyChanges();
  // At 3.00 an apply normally writes the table even without edits, so an empty wire means it was
  // skipped. Having read the enabled antennas is not enough; the preferred ones are needed too.
  EXPECT_EQ(wire(), "");
  EXPECT_TRUE(messages.isEmpty());
}

}  // namespace
