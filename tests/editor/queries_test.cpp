// The editor's queries, reply by reply: what each stores as read and pending value and what it shows, and which replies are no data at all.
#include <memory>

#include "ModelFixture.h"

namespace {

// One canned reply with the outcome it must have. A refused reply is written with read and shown
// empty, because run() gives each case a new model whose pair must then still be empty.
struct QueryCase {
  QByteArray reply;
  bool ok;
  QString read;     // the read value after the query (also the pending one)
  QString shown;    // the one line the view got; empty when it got none
};

class Queries : public ModelFixture {
protected:
  // Answers mnemonic with each case's reply and runs query on a new model; value reads the pair.
  void run(const QByteArray& mnemonic, const QList<QueryCase>& cases, const std::function<bool(EditorModel&)>& query,
           const std::function<std::pair<QString, QString>(const EditorModel&)>& value) {
    for (const QueryCase& c : cases) {
      SCOPED_TRACE(c.reply.toStdString());
      answer(mnemonic, c.reply);
      RecordingModel fresh;
      EXPECT_EQ(query(fresh), c.ok);
      const auto [read, pending] = value(fresh);
      EXPECT_EQ(read, c.read);
      // A query fills both halves alike. If the pending half differed, a setting that was only
      // read would look like an edit waiting to be written.
      EXPECT_EQ(pending, c.read);
      EXPECT_EQ(fresh.shown, c.shown.isEmpty() ? QStringList() : QStringList{c.shown});
    }
    EXPECT_TRUE(messages.isEmpty());
  }
};

// Eleven characters are summed up into two box states. The cases fit this rule: 0 counts for both
// boxes, 1 for the first only, 2 for the second only, another character for neither. So
// 2222222222X has nothing for the first box and ten of eleven for the second: unchecked, mixed.
TEST_F(Queries, AntennaEnable) {
  run("aeab",
      {
          {"^AEAB00000000000;", true, "00000000000", "antennaEnable checked checked"},
          {"^aeab11111111111;", true, "11111111111", "antennaEnable checked unchecked"},
          {"^AEAB01111111111;", true, "01111111111", "antennaEnable checked mixed"},
          {"^AEAB11111222222;", true, "11111222222", "antennaEnable mixed mixed"},
          {"^AEAB2222222222X;", true, "2222222222X", "antennaEnable unchecked mixed"},
          // Sixteen characters, no echo, two replies in one: no data, however often they come.
          {"^AEAB0000000000;", false, "", ""},
          {"00000000000000000;", false, "", ""},
          {"^AEAB00000000000;^AEAB00000000000;", false, "", ""},
      },
      [](EditorModel& m) { return m.QueryAntennaEnable(); },
      [](const EditorModel& m) { return std::pair{m.m_currentAntEnable, m.m_currentAntEnablePending}; });
}

// The three digits are the states of three choices. All 1 gives 100, all 2 gives 010, all 0 gives
// 001. One differing character, as in 01111111111, leaves every choice off, yet the reply is good
// and stored as sent.
TEST_F(Queries, AntennaPreferred) {
  run("apab",
      {
          {"^APAB00000000000;", true, "00000000000", "antennaPreferred 001"},
          {"^APAB11111111111;", true, "11111111111", "antennaPreferred 100"},
          {"^APAB22222222222;", true, "22222222222", "antennaPreferred 010"},
          {"^APAB01111111111;", true, "01111111111", "antennaPreferred 000"},
      },
      [](EditorModel& m) { return m.QueryAntennaPreferred(); },
      [](const EditorModel& m) { return std::pair{m.m_currentAntPreferred, m.m_currentAntPreferredPending}; });
}

// Eleven band states are followed by the state of the box for all of them, which turns mixed as
// soon as one band differs. A character other than 0 and 1 shows as a dash but is no reason to
// refuse the reply: the X is stored too.
TEST_F(Queries, HiSwrRetune) {
  const QString on = QStringList(11, "checked").join(u' ');
  const QString off = QStringList(11, "unchecked").join(u' ');
  run("hsab",
      {
          {"^HSAB11111111111;", true, "11111111111", "hiSwrRetune " + on + " checked"},
          {"^HSAB00000000000;", true, "00000000000", "hiSwrRetune " + off + " unchecked"},
          {"^HSAB01000000000;", true, "01000000000",
           "hiSwrRetune unchecked checked " + QStringList(9, "unchecked").join(u' ') + " mixed"},
          {"^HSAB00000X00000;", true, "00000X00000",
           "hiSwrRetune " + QStringList(5, "unchecked").join(u' ') + " - " + QStringList(5, "unchecked").join(u' ') +
               " mixed"},
      },
      [](EditorModel& m) { return m.QueryHiSwrRetune(); },
      [](const EditorModel& m) { return std::pair{m.m_currentHiSwrRetune, m.m_currentHiSwrRetunePending}; });
}

// Only 0 selects the first choice; the other characters tried here select the second. The stored
// pair keeps the character itself, so ^AA2; is kept as 2 although 1 is shown.
TEST_F(Queries, AtuModeSwitchAndTransceiverKey) {
  const QList<QueryCase> mode = {
      {"^AA0;", true, "0", "atuModeSwitch 0"},
      {"^aa1;", true, "1", "atuModeSwitch 1"},
      {"^AA2;", true, "2", "atuModeSwitch 1"},
      {"^AAx;", true, "x", "atuModeSwitch 1"},
      // The character at 4 of "^AA;" is the reply's end, not a value.
      {"^AA;", false, "", ""},
      {"0;", false, "", ""},
  };
  run("aa", mode, [](EditorModel& m) { return m.QueryAtuModeSwitch(); },
      [](const EditorModel& m) { return std::pair{m.m_currentAtuModeSwitch, m.m_currentAtuModeSwitchPending}; });
  run("xk", {{"^XK0;", true, "0", "xcvrKey 0"}, {"^XKB;", true, "B", "xcvrKey 1"}, {"^XK;", false, "", ""}},
      [](EditorModel& m) { return m.QueryXcvrKey(); },
      [](const EditorModel& m) { return std::pair{m.m_currentXcvrKey, m.m_currentXcvrKeyPending}; });
}

// The line break is stored as the two characters backslash and n, and the stored form holds
// exactly one: a single line gets it appended, an empty banner is the break alone, and a third
// line is dropped.
TEST_F(Queries, Banner) {
  run("bt",
      {
          {"^BTQLX3742\nSIMULATOR;", true, "QLX3742\\nSIMULATOR", "banner [QLX3742] [SIMULATOR]"},
          {"^btOne line;", true, "One line\\n", "banner [One line] []"},
          {"^BT\n;", true, "\\n", "banner [] []"},
          {"^BTa\nb\nc;", true, "a\\nb", "banner [a] [b]"},
          {"^BTa\nb;^BTa\nb;", false, "", ""},
      },
      [](EditorModel& m) { return m.QueryBanner(); },
      [](const EditorModel& m) { return std::pair{m.m_currentBanner, m.m_currentBannerPending}; });
}

TEST_F(Queries, Thresholds) {
  const QByteArray all25 = QByteArray(" 025").repeated(11);
  // The view gets a number only when the eleven fields agree, with the last digit as tenths: 025
  // and 25 both show as 2.5, though each is stored as written. One 030 among ten 025 gives an
  // empty text but still a good result. A wrong echo in front of the right one is refused.
  run("st",
      {
          {"^STBAB" + all25 + ";", true, "025", "threshold 2 [2.5]"},
          {"^stbab" + all25 + ";", true, "025", "threshold 2 [2.5]"},
          {"^STBAB 030" + QByteArray(" 025").repeated(10) + ";", true, "030", "threshold 2 []"},
          {"^STBAB" + QByteArray(" 25").repeated(11) + ";", true, "25", "threshold 2 [2.5]"},
          // Another kind's letter, ten fields, a field that is no number: no data.
          {"^STNAB" + all25 + ";", false, "", ""},
          {"^STNAB^STBAB" + all25 + ";", false, "", ""},
          {"^STBAB" + QByteArray(" 025").repeated(10) + ";", false, "", ""},
          {"^STBAB 02x" + QByteArray(" 025").repeated(10) + ";", false, "", ""},
      },
      [](EditorModel& m) { return m.QueryThresholds(EditorModel::kBypassKind); },
      [](const EditorModel& m) { return std::pair{m.m_BypassThreshold[0], m.m_BypassThresholdPending[0]}; });
  // All eleven fields are kept as sent, and only the requested kind's pair is touched.
  answer("st", "^STNAB 050 051 052 053 054 055 056 057 058 059 060;");
  RecordingModel m;
  ASSERT_TRUE(m.QueryThresholds(EditorModel::kNoMatchKind));
  EXPECT_EQ(m.m_NoMatchThreshold[10], QStringLiteral("060"));
  EXPECT_EQ(m.m_NoMatchThresholdPending[4], QStringLiteral("054"));
  EXPECT_EQ(m.shown, QStringList{"threshold 3 []"});
  EXPECT_TRUE(m.m_BypassThreshold[0].isEmpty());
  // The log still holds the bypass requests from above, hence the look at its last seven
  // characters only, the length of ^stnab;.
  EXPECT_EQ(wire().right(7), "^stnab;");
}

// An empty value is good here, unlike for ^AA; above: ^IP; stores an empty text. The blank after
// the echo is not part of the value, and a reply without its echo is refused.
TEST_F(Queries, NetworkTexts) {
  const auto ip = [](const EditorModel& m) { return std::pair{m.m_currentNetIP, m.m_currentNetIPPending}; };
  run("ip",
      {
          {"^IP 192.168.1.100;", true, "192.168.1.100", "net 10 [192.168.1.100]"},
          {"^IP ;", true, "", "net 10 []"},
          {"^IP;", true, "", "net 10 []"},
          {"192.168.1.100;", false, "", ""},
      },
      [](EditorModel& m) { return m.QueryNetIP(); }, ip);
  run("cp", {{"^CP 12345;", true, "12345", "net 11 [12345]"}, {"^cp 150;", true, "150", "net 11 [150]"}},
      [](EditorModel& m) { return m.QueryNetPort(); },
      [](const EditorModel& m) { return std::pair{m.m_currentNetPort, m.m_currentNetPortPending}; });
  // The pair looked at is still the IP address's, so the empty text says that the MAC query leaves
  // it alone; the address it read is seen in the shown line.
  run("ma", {{"^MA00:04:A3:37:42:01;", true, "", "mac [00:04:A3:37:42:01]"}},
      [](EditorModel& m) { return m.QueryNetMAC(); }, ip);
}

TEST_F(Queries, DhcpAndWakeOnLan) {
  const auto dhcp = [](const EditorModel& m) {
    return std::pair{QString::number(m.m_currentDHCP), QString::number(m.m_currentDHCPPending)};
  };
  // Only 1 turns the switch on. The 2 is stored as 2 but shown as off, and a reply with no value
  // counts as 0 instead of being refused.
  run("dh",
      {{"^DH1;", true, "1", "switch 14 1"}, {"^DH2;", true, "2", "switch 14 0"}, {"^DH;", true, "0", "switch 14 0"}},
      [](EditorModel& m) { return m.QueryDHCP(); }, dhcp);
  // Below 01.53 the query reports success without sending anything, because a false result would
  // end the whole initial read.
  setRevision("01.52");
  sim.clearLog();
  RecordingModel m;
  EXPECT_TRUE(m.QueryWOL());
  EXPECT_EQ(wire(), "");
  setRevision("01.53");
  EXPECT_TRUE(m.QueryWOL());
  EXPECT_EQ(wire(), "^wl;");
  EXPECT_EQ(m.shown, QStringList{"switch 15 0"});
}

// The stored value keeps the amplifier's comma; the shown text has a semicolon in its place. A
// bare echo is an empty key, but two replies in one are refused even when they are equal.
TEST_F(Queries, PfKeysAndTheirGate) {
  run("pf1",
      {
          {"^PF1bpt18,bpt01;", true, "bpt18,bpt01", "pf 16 [bpt18;bpt01]"},
          {"^pf1;", true, "", "pf 16 []"},
          {"^PF1bpt18;^PF1bpt18;", false, "", ""},
      },
      [](EditorModel& m) { return m.QueryPF1(); },
      [](const EditorModel& m) { return std::pair{m.m_currentPF1, m.m_currentPF1Pending}; });
  setRevision("01.52");
  sim.clearLog();
  RecordingModel m;
  EXPECT_TRUE(m.QueryPF1());
  EXPECT_TRUE(m.QueryPF2());
  EXPECT_EQ(wire(), "");
  EXPECT_TRUE(m.shown.isEmpty());
}

TEST_F(Queries, SettingsPerBin) {
  run("abab",
      {
          {"^ABAB 05 12 00 08 08;", false, "", ""},
      },
      [](EditorModel& m) { return m.QueryATUSettingsPerBin(); },
      [](const EditorModel& m) { return std::pair{m.m_currentATUSettingsPerBin[0], m.m_currentATUSettingsPerBinPending[0]}; }
  );
}

// The leading zero goes: 05 is shown as 5. The last part sets 01.53, one step short of the
// revision at which the initial read begins to ask for this setting, and expects success with an
// empty log.
TEST_F(Queries, SettingsPerBinStoresEachBandAndWaitsForItsRevision) {
  answer("abab", "^ABAB 05 12 00 08 08 08 08 08 08 08 31;");
  RecordingModel m;
  ASSERT_TRUE(m.QueryATUSettingsPerBin());
  EXPECT_EQ(m.m_currentATUSettingsPerBin[1], QStringLiteral("12"));
  EXPECT_EQ(m.m_currentATUSettingsPerBin[2], QString());  // "##" writes 0 as nothing
  EXPECT_EQ(m.shown.first(), QStringLiteral("perBin 0 [5]"));
  setRevision("01.53");
  sim.clearLog();
  RecordingModel older;
  EXPECT_TRUE(older.QueryATUSettingsPerBin());
  EXPECT_EQ(wire(), "");
}

TEST_F(Queries, FourSilentTriesChangeNothingAndShowNoMessage) {
  fault("aeab", {.silentTries = 4});
  // Seeded with a value of its own, so that a failed query which cleared or overwrote the pair
  // would be noticed.
  model.m_currentAntEnable = model.m_currentAntEnablePending = QStringLiteral("12121212121");
  EXPECT_FALSE(model.QueryAntennaEnable());
  EXPECT_EQ(model.m_currentAntEnable, QStringLiteral("12121212121"));
  EXPECT_TRUE(model.shown.isEmpty());
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_EQ(wire(), "^aeab;^aeab;^aeab;^aeab;^I;^rv;^sn;");
  EXPECT_FALSE(model.wasRead(EditorModel::Setting::AntEnable));
}

TEST_F(Queries, TheSimulatorsFaultsOnTheWire) {
  // Sixteen characters on all four tries: no data. A lower-case echo whose ";" comes late: taken.
  fault("hsab", {.shortReply = true});
  EXPECT_FALSE(model.QueryHiSwrRetune());
  EXPECT_TRUE(model.m_currentHiSwrRetune.isEmpty());
  fault("aeab", {.lowerCaseEcho = true, .lateSemicolonMs = 40});
  EXPECT_TRUE(model.QueryAntennaEnable());
  EXPECT_EQ(model.m_currentAntEnable, QStringLiteral("00000000000"));
  // Two replies at once on every try: no data, though each holds the echo.
  fault("ip", {.doubleReply = true});
  EXPECT_FALSE(model.QueryNetIP());
  EXPECT_TRUE(model.m_currentNetIP.isEmpty());
}

TEST_F(Queries, TheTableSharesThreeResendsAmongAllBands) {
  setRevision("03.00");
  // Band 0 answers short three times, then well; band 5 answers short: nothing is left to ask
  // again, and a short reply is no data.
  auto replies = std::make_shared<int>(0);
  sim.addCommand(SimMode::MainFirmware, "ae",
                 [replies](SimContext&, const QByteArray& value) -> std::optional<QByteArray> {
                   const QByteArray band = value.left(2);
                   // The count goes up only for band 00, thanks to the short circuit: its requests
                   // see 0, 1, 2 and then 3, so three are bad and the fourth is good.
                   const bool bad = (band == "00" && (*replies)++ < 3) || band == "05";
                   return "^AE" + band + "ALL" + QByteArray(bad ? 20 : 32, 'D') + ";";
                 });
  EXPECT_FALSE(model.QueryAntEnableV3());
  const QList<QByteArray> sent = commandsOf(wire());
  EXPECT_EQ(sent.count("^ae00all;"), 4);
  EXPECT_EQ(sent.count("^ae05all;"), 1);
  EXPECT_EQ(sent.count("^ae06all;"), 0);
  EXPECT_EQ(sent.mid(sent.size() - 3), (QList<QByteArray>{"^I;", "^rv;", "^sn;"}));
  // The bands before keep what they read; the "All" row is not shown.
  EXPECT_EQ(model.m_OrigAntEnabledV3[4][31], QStringLiteral("D"));
  EXPECT_TRUE(model.m_AntEnabledV3[5][0].isEmpty());
  EXPECT_TRUE(model.shown.isEmpty());
}

TEST_F(Queries, ThePreferredAntennaOfEachBand) {
  setRevision("03.00");
  sim.updateState([](AmpState& s) {
    s.editor.antennasV3[0] = "1D21" + QByteArray(28, 'D');
    s.editor.preferredV3[7] = "12";
  });
  ASSERT_TRUE(model.QueryAntEnableV3());
  // Comes second because the list of choices is built from band 0's cells, which the first query
  // fills: cells 0, 2 and 3 are not D, hence ANT 1, ANT 3 and ANT 4.
  ASSERT_TRUE(model.QueryAntPreferredV3());
  EXPECT_EQ(model.m_AntEnabledV3[0][32], QStringLiteral("Last Used"));
  EXPECT_EQ(model.m_OrigAntEnabledV3[7][32], QStringLiteral("12"));
  EXPECT_EQ(model.shown.last(), QStringLiteral("preferredV3 [ANT 1,ANT 3,ANT 4] 0 []"));
  // The pending table must equal the read one, texts such as "Last Used" included, or a mere read
  // would count as an edit.
  EXPECT_FALSE(model.isDirtyV3());
}

}  // namespace
