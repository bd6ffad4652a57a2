// The simulator's editor settings over TCP: the replies' forms, writes answered by their trailing query, the revision gates and the per-command faults.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "SimTcpClient.h"
#include "sim/AmpSimulator.h"
#include "sim/EditorSettings.h"

namespace {

class SimEditorTcp : public SimTcpClient {
protected:
  // The mnemonic goes without ^ and ;, as in "cp". The assignment replaces the whole entry, so a
  // new fault ends the earlier one of the same command, and fields not named in the initialiser
  // return to their defaults.
  void fault(const QByteArray& mnemonic, const SimEditorFault& f) {
    sim.updateState([&](AmpState& s) { s.editor.faults[mnemonic] = f; });
  }

};

TEST_F(SimEditorTcp, AnswersEveryQueryWithItsEchoInUpperCase) {
  // The antenna-table queries ^ae and ^ap at the end of the list are answered from 3.00 on, so a
  // lower revision would leave them silent.
  sim.setRevision("03.00");
  const std::pair<QByteArray, QByteArray> cases[] = {
      {"^aeab;", "^AEAB00000000000;"},
      {"^apab;", "^APAB00000000000;"},
      {"^hsab;", "^HSAB11111111111;"},
      {"^aa;", "^AA0;"},
      {"^xk;", "^XK1;"},
      {"^bt;", "^BTQLX3742\nSIMULATOR;"},
      {"^stsab;", "^STSAB" + QByteArray(" 015").repeated(11) + ";"},
      {"^staab;", "^STAAB" + QByteArray(" 020").repeated(11) + ";"},
      {"^stbab;", "^STBAB" + QByteArray(" 030").repeated(11) + ";"},
      {"^stnab;", "^STNAB" + QByteArray(" 050").repeated(11) + ";"},
      {"^ip;", "^IP 192.168.1.100;"},
      {"^cp;", "^CP 1500;"},
      {"^nm;", "^NM 255.255.255.0;"},
      {"^gw;", "^GW 192.168.1.1;"},
      {"^ma;", "^MA00:04:A3:37:42:01;"},
      {"^dh;", "^DH0;"},
      {"^wl;", "^WL0;"},
      {"^pf1;", "^PF1bpt18;"},
      {"^pf2;", "^PF2bpt01,bpt18;"},
      {"^abab;", "^ABAB 08 08 08 08 08 08 08 08 08 08 08;"},
      {"^ae05all;", "^AE05ALL12" + QByteArray(30, 'D') + ";"},
      {"^ap10;", "^AP100;"},
  };
  // exchange returns whatever came, so an extra byte after a reply fails the comparison too.
  for (const auto& [request, reply] : cases) EXPECT_EQ(exchange(request), reply) << request.toStdString();
  EXPECT_TRUE(sim.state().editor.violations.isEmpty());
}

TEST_F(SimEditorTcp, AWriteIsAnsweredByItsTrailingQuery) {
  // A write has no reply of its own. Each exchange therefore sends the write with its query, and
  // the expected text is the query's answer alone.
  sim.setRevision("03.00");
  EXPECT_EQ(exchange("^cp 12345;^cp;"), "^CP 12345;");
  // The request carries a backslash and an n as two characters; the reply has a real line feed in
  // their place.
  EXPECT_EQ(exchange("^btONE\\nTWO;^bt;"), "^BTONE\nTWO;");
  EXPECT_EQ(exchange("^stnab 050 051 052 053 054 055 056 057 058 059 060;^stnab;"),
            "^STNAB 050 051 052 053 054 055 056 057 058 059 060;");
  // The blank before the semicolon is accepted in the write and does not come back in the reply.
  EXPECT_EQ(exchange("^abab05 12 00 08 08 08 08 08 08 08 31 ;^abab;"), "^ABAB 05 12 00 08 08 08 08 08 08 08 31;");
  EXPECT_EQ(exchange("^ae03all" + QByteArray(31, 'D') + "2;^ae03all;"), "^AE03ALL" + QByteArray(31, 'D') + "2;");
  EXPECT_EQ(exchange("^ap0312;^ap03;"), "^AP0312;");
  EXPECT_EQ(exchange("^dh1;^dh;"), "^DH1;");
  // A value of the wrong form is not taken: the query still reports the old one.
  EXPECT_EQ(exchange("^aeab0000;^aeab;"), "^AEAB00000000000;");
  // The port is kept as text in the state, as the write gave it.
  EXPECT_EQ(sim.state().editor.port, "12345");
}

TEST_F(SimEditorTcp, CommandsOfALaterRevisionGetNoReplyAndAreLogged) {
  struct Case {
    QByteArray revision;
    QList<QByteArray> unanswered;
    QList<QByteArray> answered;
  };
  // Each row names a revision with queries it must ignore and queries it must answer. 02.99 lies
  // one hundredth below the 3.00 gate and shows that the comparison is not by rounding.
  const Case cases[] = {
      {"01.52", {"^wl;", "^pf1;", "^pf2;", "^abab;", "^ae00all;", "^ap00;"}, {"^dh;", "^cp;"}},
      {"01.53", {"^abab;", "^ae00all;", "^ap00;"}, {"^wl;", "^pf1;", "^pf2;"}},
      {"01.54", {"^ae00all;", "^ap00;"}, {"^abab;"}},
      {"02.99", {"^ae10all;", "^ap0512;"}, {"^abab;"}},
      {"03.00", {}, {"^ae10all;", "^ap05;"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.revision.toStdString());
    sim.setRevision(c.revision);
    // The log runs on across revisions, so it is emptied to hold this row's entries alone.
    sim.updateState([](AmpState& s) { s.editor.violations.clear(); });
    for (const QByteArray& r : c.unanswered) EXPECT_EQ(exchange(r), "") << r.toStdString();
    for (const QByteArray& r : c.answered) EXPECT_NE(exchange(r), "") << r.toStdString();
    QList<QByteArray> logged;
    // The log keeps a command without its frame: "^ap0512;" has 8 characters and mid(1, 6) leaves
    // "ap0512". Comparing whole lists also proves the order and that answered queries were not
    // logged.
    for (const QByteArray& r : c.unanswered) logged.append(r.mid(1, r.size() - 2));
    EXPECT_EQ(sim.state().editor.violations, logged);
  }
  EXPECT_EQ(revisionTimes100("3.00"), 300);
  EXPECT_EQ(revisionTimes100("01.53"), 153);
}

TEST_F(SimEditorTcp, MisbehavesPerCommandOnDemand) {
  // Two queries go unanswered and the third is served, with no call in between to clear the fault.
  fault("cp", {.silentTries = 2});
  EXPECT_EQ(exchange("^cp;"), "");
  EXPECT_EQ(exchange("^cp;"), "");
  EXPECT_EQ(exchange("^cp;"), "^CP 1500;");
  // One character is missing: ten zeros where the setting has eleven.
  fault("aeab", {.shortReply = true});
  EXPECT_EQ(exchange("^aeab;"), "^AEAB0000000000;");
  fault("aeab", {.noEcho = true});
  EXPECT_EQ(exchange("^aeab;"), "00000000000;");
  fault("aeab", {.lowerCaseEcho = true, .doubleReply = true});
  EXPECT_EQ(exchange("^aeab;"), "^aeab00000000000;^aeab00000000000;");
  // The reply names neither the address just written nor the old one, as if the write had not
  // taken.
  fault("ip", {.otherValue = "10.9.9.9"});
  EXPECT_EQ(exchange("^ip 10.0.0.2;^ip;"), "^IP 10.9.9.9;");
  // Other commands are not touched by a command's fault.
  EXPECT_EQ(exchange("^nm;"), "^NM 255.255.255.0;");
  // A late ";": the rest comes at once, the ";" after its delay.
  fault("gw", {.lateSemicolonMs = 150});
  // Sent by hand, because exchange would return both parts joined and hide the gap between them.
  socket.write("^gw;");
  socket.waitForBytesWritten(200);
  QByteArray got;
  QElapsedTimer t;
  t.start();
  // "1.1" occurs in the reply at the end of the address, so the loop stops when everything but the
  // semicolon is there.
  while (!got.contains("1.1") && t.elapsed() < 2000)
    if (socket.waitForReadyRead(5)) got += socket.readAll();
  EXPECT_EQ(got, "^GW 192.168.1.1");
  const qint64 firstPart = t.elapsed();
  while (!got.endsWith(';') && t.elapsed() < 3000)
    if (socket.waitForReadyRead(5)) got += socket.readAll();
  EXPECT_EQ(got, "^GW 192.168.1.1;");
  // Asks for 100 of the 150 ms, since the first part may be noticed late and shorten the measured
  // gap.
  EXPECT_GE(t.elapsed() - firstPart, 100);
}

}  // namespace
