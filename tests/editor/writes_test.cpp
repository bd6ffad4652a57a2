// The editor's writes: the exact bytes of each, the replies they take, and what they refuse to send.
#include "ModelFixture.h"

namespace {

// Starts each test with a model that has completed a read at firmware 3.00, since a setting that
// was not read can't be written. The log is cleared last, so that wire() holds only what the test
// itself sends.
class Writes : public ModelFixture {
protected:
  void SetUp() override {
    ModelFixture::SetUp();
    // The revision comes before the query, because the read must already find firmware 3.00 for
    // the tables used below.
    setRevision("03.00");
    model.StartQuery();
    // A failed assertion here ends SetUp, and googletest then skips the test's body. Without these
    // checks a missing read would show up as a refused write.
    ASSERT_TRUE(model.readEnded);
    ASSERT_TRUE(model.wasRead(EditorModel::Setting::AntPreferredV3));
    ASSERT_TRUE(model.wasRead(EditorModel::Setting::SettingsPerBin));
    sim.clearLog();
  }
};

TEST_F(Writes, SendTheSetThenTheQueryInOneTransmission) {
  // Each case changes one pending value, calls the write and names the exact bytes. A pointer to a
  // member function fits into the std::function, with the model as its argument; only
  // WriteThresholds needs a lambda, to pass the kind.
  struct Case {
    std::function<void(EditorModel&)> edit;
    std::function<bool(EditorModel&)> write;
    QByteArray bytes;
  };
  // A changed value is sent with its neighbours: one new bypass band still sends all eleven. An
  // empty address is allowed and leaves "^ip ;". The banner's separator travels as a backslash and
  // an n, while the line break in PF2 travels as it is.
  const Case cases[] = {
      {[](EditorModel& m) { m.m_currentAntEnablePending = "12012012012"; }, &EditorModel::WriteAntennaEnable,
       "^aeab12012012012;^aeab;"},
      {[](EditorModel& m) { m.m_currentAntPreferredPending = "00000000001"; }, &EditorModel::WriteAntennaPreferred,
       "^apab00000000001;^apab;"},
      {[](EditorModel& m) { m.m_currentHiSwrRetunePending = "10101010101"; }, &EditorModel::WriteHiSwrRetune,
       "^hsab10101010101;^hsab;"},
      {[](EditorModel& m) { m.m_currentAtuModeSwitchPending = "1"; }, &EditorModel::WriteAtuModeSwitch, "^aa1;^aa;"},
      {[](EditorModel& m) { m.m_currentXcvrKeyPending = "0"; }, &EditorModel::WriteAtuXcvrKey, "^xk0;^xk;"},
      {[](EditorModel& m) { m.m_currentBannerPending = "Line one\\nLine two"; }, &EditorModel::WriteBanner,
       "^btLine one\\nLine two;^bt;"},
      {[](EditorModel& m) { m.m_BypassThresholdPending[3] = "031"; },
       [](EditorModel& m) { return m.WriteThresholds(EditorModel::kBypassKind); },
       "^stbab 030 030 030 031 030 030 030 030 030 030 030;^stbab;"},
      {[](EditorModel& m) { m.m_currentNetIPPending = "10.0.0.2"; }, &EditorModel::WriteNetIP, "^ip 10.0.0.2;^ip;"},
      {[](EditorModel& m) { m.m_currentNetIPPending.clear(); }, &EditorModel::WriteNetIP, "^ip ;^ip;"},
      {[](EditorModel& m) { m.m_currentNetPortPending = "12345"; }, &EditorModel::WriteNetPort, "^cp 12345;^cp;"},
      {[](EditorModel& m) { m.m_currentNetMaskPending = "255.255.0.0"; }, &EditorModel::WriteNetMask,
       "^nm 255.255.0.0;^nm;"},
      {[](EditorModel& m) { m.m_currentNetGatewayPending = "10.0.0.1"; }, &EditorModel::WriteNetGateway,
       "^gw 10.0.0.1;^gw;"},
      {[](EditorModel& m) { m.m_currentDHCPPending = 1; }, &EditorModel::WriteDHCP, "^dh1;^dh;"},
      {[](EditorModel& m) { m.m_currentWOLPending = 1; }, &EditorModel::WriteWOL, "^wl1;^wl;"},
      {[](EditorModel& m) { m.m_currentPF1Pending = "bpt18,bpt01"; }, &EditorModel::WritePF1,
       "^pf1bpt18,bpt01;^pf1;"},
      {[](EditorModel& m) { m.m_currentPF2Pending = "bpt07\nbpt15"; }, &EditorModel::WritePF2,
       "^pf2bpt07\nbpt15;^pf2;"},
      {[](EditorModel& m) {
         // The write pads "5" to 05 and sends 00 both for an empty text and for one that is no
         // number. Bands 3 to 9 aren't edited and keep the 8 that was read.
         m.m_currentATUSettingsPerBinPending[0] = "5";
         m.m_currentATUSettingsPerBinPending[1] = "12";
         m.m_currentATUSettingsPerBinPending[2] = "";
         m.m_currentATUSettingsPerBinPending[10] = "x";
       },
       &EditorModel::WriteATUSettingsPerBin, "^abab05 12 00 08 08 08 08 08 08 08 00 ;^abab;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.toStdString());
    // The model is shared by all cases and keeps their edits, but the log must hold one case only,
    // as wire() is compared as a whole.
    sim.clearLog();
    c.edit(model);
    EXPECT_TRUE(c.write(model));
    EXPECT_EQ(wire(), c.bytes);
  }
  EXPECT_TRUE(messages.isEmpty());
  // The amplifier took them.
  const SimEditorSettings s = settings();
  // These are the simulator's own values, so they show that the commands were understood and not
  // only sent. The banner's two-character separator has become a real line break there.
  EXPECT_EQ(s.antEnable, "12012012012");
  EXPECT_EQ(s.banner, "Line one\nLine two");
  EXPECT_EQ(s.thresholds[EditorModel::kBypassKind][3], "031");
  EXPECT_EQ(s.port, "12345");
  EXPECT_EQ(s.settingsPerBin[1], 12);
  EXPECT_TRUE(s.violations.isEmpty());
}

TEST_F(Writes, TheTableGoesOutBandByBand) {
  // Each band's row holds the enable characters in columns 0 to 31 and the preferred antenna in
  // column 32. The edits hit the last enable character of band 4 and the preferred value of band
  // 5, which may have two digits.
  model.m_AntEnabledV3[4][31] = "2";
  model.m_AntEnabledV3[5][32] = "12";
  EXPECT_TRUE(model.WriteAntEnableV3());
  EXPECT_TRUE(model.WriteAntPreferredV3());
  const QList<QByteArray> commands = commandsOf(wire());
  // Two writes, eleven bands and a set with its query for each make 2 x 11 x 2 = 44. Band b has
  // its enable set at 2b and its preferred set at 22 + 2b, so band 4 is at 8 and band 5 at 32.
  ASSERT_EQ(commands.size(), 44);
  EXPECT_EQ(commands[0], "^ae00all12DDDDDDDDDDDDDDDDDDDDDDDDDDDDDD;");
  EXPECT_EQ(commands[1], "^ae00all;");
  EXPECT_EQ(commands[8], "^ae04all12DDDDDDDDDDDDDDDDDDDDDDDDDDDDD2;");
  EXPECT_EQ(commands[22], "^ap000;");
  EXPECT_EQ(commands[23], "^ap00;");
  // Two digits of band, then the value: band 05, antenna 12.
  EXPECT_EQ(commands[32], "^ap0512;");
  EXPECT_EQ(commands[43], "^ap10;");
  EXPECT_EQ(settings().preferredV3[5], "12");
}

TEST_F(Writes, RefuseWhatTheyCannotSendSafelyAndSendNothing) {
  struct Case {
    std::function<void(EditorModel&)> edit;
    std::function<bool(EditorModel&)> write;
    QString message;
  };
  // The cases cover a text too short for eleven bands, characters the setting doesn't take, and
  // semicolons, carets or a carriage return that would break up the command. "2.5" is three
  // characters long like a proper "025", so its length alone doesn't give it away. In the table an
  // empty cell is refused just like a wrong letter.
  const Case cases[] = {
      {[](EditorModel& m) { m.m_currentAntEnablePending = "1201"; }, &EditorModel::WriteAntennaEnable,
       "Antenna Enable write failed"},
      {[](EditorModel& m) { m.m_currentHiSwrRetunePending = "1111111111;^"; }, &EditorModel::WriteHiSwrRetune,
       "HiSWR Retune write failed"},
      {[](EditorModel& m) { m.m_StopThresholdPending[7] = "2.5"; },
       [](EditorModel& m) { return m.WriteThresholds(EditorModel::kStopSearchKind); }, "Thresholds write failed"},
      {[](EditorModel& m) { m.m_currentBannerPending = "A;^on0;\\nB"; }, &EditorModel::WriteBanner,
       "Banner write failed"},
      {[](EditorModel& m) { m.m_currentBannerPending = "^on0\\nB"; }, &EditorModel::WriteBanner,
       "Banner write failed"},
      {[](EditorModel& m) { m.m_currentNetIPPending = "10.0.0.2;^on0;"; }, &EditorModel::WriteNetIP,
       "Net IP write failed"},
      {[](EditorModel& m) { m.m_currentNetGatewayPending = "10.0.0.1\r"; }, &EditorModel::WriteNetGateway,
       "Net Gateway write failed"},
      {[](EditorModel& m) { m.m_currentPF1Pending = "bpt18;^on0"; }, &EditorModel::WritePF1, "PF1 Key write failed"},
      {[](EditorModel& m) { m.m_currentAtuModeSwitchPending = ";"; }, &EditorModel::WriteAtuModeSwitch,
       "ATU Mode Switch write failed"},
      {[](EditorModel& m) { m.m_AntEnabledV3[6][3] = "X"; }, &EditorModel::WriteAntEnableV3,
       "Antenna Enable write failed"},
      {[](EditorModel& m) { m.m_AntEnabledV3[6][9] = ""; }, &EditorModel::WriteAntEnableV3,
       "Antenna Enable write failed"},
      {[](EditorModel& m) { m.m_AntEnabledV3[2][32] = "3;^on0"; }, &EditorModel::WriteAntPreferredV3,
       "Antenna Preferred write failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    // A refused value stays pending, so each case needs its own model. With a shared one, the "X"
    // in band 6 would make the following empty-cell case fail even if empty cells were accepted.
    RecordingModel fresh;
    setRevision("03.00");
    // The read must come first: an unread setting is refused with the same message, and the case
    // would pass without testing its value.
    fresh.StartQuery();
    sim.clearLog();
    messages.clear();
    c.edit(fresh);
    EXPECT_FALSE(c.write(fresh));
    // The query is held back together with the set.
    EXPECT_EQ(wire(), "");
    EXPECT_EQ(messages, QStringList{c.message});
  }
}

TEST_F(Writes, RefuseASettingThatWasNotRead) {
  RecordingModel unread;
  // Both values are well formed, so the refusal can only come from the missing read. The model of
  // SetUp isn't used here.
  unread.m_currentNetIPPending = QStringLiteral("10.0.0.2");
  unread.m_BypassThresholdPending[0] = QStringLiteral("030");
  EXPECT_FALSE(unread.WriteNetIP());
  EXPECT_FALSE(unread.WriteThresholds(EditorModel::kBypassKind));
  EXPECT_FALSE(unread.WriteAntEnableV3());
  EXPECT_EQ(wire(), "");
  EXPECT_EQ(messages, (QStringList{"Net IP write failed", "Thresholds write failed", "Antenna Enable write failed"}));
}

TEST_F(Writes, TakeAnyEchoButFailWithoutOne) {
  // Another value than written is still an answer: the write does not compare it.
  fault("cp", {.otherValue = "1501"});
  model.m_currentNetPortPending = QStringLiteral("1600");
  // The simulator answers 1501 to the 1600 sent and keeps 1501. The write reports success, so a
  // caller can't conclude from it that the amplifier holds the value sent.
  EXPECT_TRUE(model.WriteNetPort());
  EXPECT_EQ(settings().port, "1501");
  // Silence on all four tries, or replies without the echo: one message each, after the fourth.
  fault("nm", {.silentTries = 4});
  model.m_currentNetMaskPending = QStringLiteral("255.0.0.0");
  sim.clearLog();
  EXPECT_FALSE(model.WriteNetMask());
  // Each try sends the set again and not just the query, so four tries give four full pairs.
  EXPECT_EQ(wire(), QByteArray("^nm 255.0.0.0;^nm;").repeated(4));
  fault("gw", {.noEcho = true});
  model.m_currentNetGatewayPending = QStringLiteral("10.0.0.1");
  EXPECT_FALSE(model.WriteNetGateway());
  // Four tries still make a single message per write, and the port write above left none.
  EXPECT_EQ(messages, (QStringList{"Net Mask write failed", "Net Gateway write failed"}));
  // The firmware-3.00 table once its three re-sends are spent: a reply without the echo fails.
  fault("ae", {.noEcho = true});
  sim.clearLog();
  EXPECT_FALSE(model.WriteAntEnableV3());
  // Four tries of a set and a query make eight commands. The write gives up at the first band that
  // fails, so bands 1 to 10 are never sent.
  EXPECT_EQ(commandsOf(wire()).size(), 8);  // band 0 sent four times
  EXPECT_EQ(messages.last(), QStringLiteral("Antenna Enable write failed"));
}

}  // namespace
