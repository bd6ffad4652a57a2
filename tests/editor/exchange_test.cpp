// The editor's send-and-wait and its tries: when it returns, what it never returns, and the one builder of every write.
#include <QElapsedTimer>

#include "ModelFixture.h"
#include "editor/EditorExchange.h"

using namespace EditorExchange;

namespace {

// Adds nothing to ModelFixture; the subclass only gives these tests a suite name of their own.
class Exchange : public ModelFixture {};

TEST_F(Exchange, ReturnsAtTheFirstFinalSemicolonWithoutWaitingOutTheBudget) {
  // The ";" leaves 300 ms after the rest: the reply is whole, and taken long before a budget of
  // 200 waits (2 s) runs out.
  fault("cp", {.lateSemicolonMs = 300});
  QElapsedTimer t;
  t.start();
  EXPECT_EQ(sendCommandResponse(QStringLiteral("^cp;"), 200), QStringLiteral("^CP 1500;"));
  // The lower bound proves that the text without its ";" was not taken as a reply; the upper one,
  // below the 2 s budget, that the wait ended with the ";".
  EXPECT_GE(t.elapsed(), 300);
  EXPECT_LT(t.elapsed(), 1500);
  EXPECT_EQ(wire(), "^cp;");
}

// A budget counts the waits allowed after the first look fails, and the last look is followed by a
// wait too: a budget of 0 gives one look and one wait.
TEST_F(Exchange, GivesTheEmptyTextAfterFiftyOneLooks) {
  sim.setSilent(true);
  QElapsedTimer t;
  t.start();
  EXPECT_EQ(sendCommandResponse(QStringLiteral("^cp;"), kWaitBudget), QString());
  EXPECT_GE(t.elapsed(), 51 * kPassMs);
  // A budget of 0 still waits once after its one look.
  t.restart();
  EXPECT_EQ(sendCommandResponse(QStringLiteral("^cp;"), 0), QString());
  EXPECT_GE(t.elapsed(), kPassMs);
  EXPECT_LT(t.elapsed(), 400);
}

TEST_F(Exchange, NeverReturnsTextFromBeforeTheCommand) {
  link->Write(QStringLiteral("^rv;^sn;"));
  // Eight bytes are the two four-character commands. Once the simulator is idle, the pause lets
  // both replies arrive unread, so they lie ahead of the "^ip;" sent next; without it they could
  // come too late to test anything.
  ASSERT_TRUE(sim.waitForReceived(8, 1000));
  ASSERT_TRUE(sim.waitUntilIdle(1000));
  QThread::msleep(30);
  EXPECT_EQ(sendCommandResponse(QStringLiteral("^ip;"), kWaitBudget), QStringLiteral("^IP 192.168.1.100;"));
}

TEST_F(Exchange, AReplyWithoutItsSemicolonIsNoReply) {
  answer("cp", "^CP 1500");
  EXPECT_EQ(sendCommandResponse(QStringLiteral("^cp;"), 10), QString());
}

TEST_F(Exchange, AQueryTriesFourTimesThenResynchronisesOnce) {
  fault("cp", {.silentTries = 4});
  // The check accepts any text, so only the silence can make the query fail.
  EXPECT_FALSE(query(QStringLiteral("^cp;"), [](const QString&) { return true; }));
  // Four requests, then the re-synchronisation's identification, revision and serial number.
  EXPECT_EQ(wire(), "^cp;^cp;^cp;^cp;^I;^rv;^sn;");
}

// The re-synchronisation asks again when its identification comes garbled.
TEST_F(Exchange, TheResynchronisationRetriesAGarbledIdentification) {
  fault("cp", {.silentTries = 4});
  // Only the first identification is garbled, so the second "^I;" succeeds and the revision and
  // serial number are each asked once.
  sim.updateState([](AmpState& s) { s.garbledIdentifications = 1; });
  EXPECT_FALSE(query(QStringLiteral("^cp;"), [](const QString&) { return true; }));
  EXPECT_EQ(wire(), "^cp;^cp;^cp;^cp;^I;^I;^rv;^sn;");
}

TEST_F(Exchange, AQueryTakesTheFirstReplyThatPasses) {
  // One silent try fewer than the query makes: the fourth is answered, and no re-synchronisation
  // follows.
  fault("cp", {.silentTries = 3});
  EXPECT_EQ(query(QStringLiteral("^cp;"), [](const QString&) { return true; }), QStringLiteral("^CP 1500;"));
  EXPECT_EQ(wire(), "^cp;^cp;^cp;^cp;");
}

TEST_F(Exchange, AWriteWithoutItsEchoFailsWithItsMessageOnce) {
  fault("cp", {.noEcho = true});
  EXPECT_FALSE(write(QStringLiteral("^cp 1600;^cp;"), QStringLiteral("^cp"), QStringLiteral("Net Port write failed")));
  EXPECT_EQ(messages, QStringList{"Net Port write failed"});
  // Each try repeats the set command together with its query, so the amplifier can receive the
  // same write four times.
  EXPECT_EQ(wire(), QByteArray("^cp 1600;^cp;").repeated(4));
}

TEST_F(Exchange, TheBuilderRefusesWhatWouldEndOrStartACommand) {
  struct Case {
    QString value;
    ValueRule rule;
    bool safe;
  };
  // The "\\n" entry is a backslash and a letter n, both printable, so it passes where a real line
  // break fails. KeyCommands lets carets and line breaks through, but still no ";" or tab.
  const Case cases[] = {
      {"192.168.1.7", ValueRule::NoCaret, true},
      {"1.2.3.4;^on0", ValueRule::NoCaret, false},
      {"^on0", ValueRule::NoCaret, false},
      {"line\\nline", ValueRule::NoCaret, true},
      {"a\nb", ValueRule::NoCaret, false},
      {"a\rb", ValueRule::NoCaret, false},
      {QString("a") + QChar(0x7f), ValueRule::Plain, false},
      {"^bpt18,^bpt01", ValueRule::KeyCommands, true},
      {"bpt18\nbpt01", ValueRule::KeyCommands, true},
      {"bpt18;bpt01", ValueRule::KeyCommands, false},
      {"bpt18\tbpt01", ValueRule::KeyCommands, false},
      {"^x", ValueRule::Plain, true},
      {"", ValueRule::NoCaret, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isSafeValue(c.value, c.rule), c.safe) << c.value.toStdString();
    // The builder gives no command at all for a refused value, rather than a cleaned one.
    EXPECT_EQ(setThenQuery(QStringLiteral("^ip "), c.value, QStringLiteral("^ip;"), c.rule).has_value(), c.safe);
  }
  EXPECT_EQ(setThenQuery(QStringLiteral("^ip "), QString(), QStringLiteral("^ip;"), ValueRule::NoCaret),
            QStringLiteral("^ip ;^ip;"));
}

TEST_F(Exchange, TheTableBudgetIsSharedAndNeverRenewed) {
  setRevision("03.00");
  fault("ap", {.noEcho = true});
  ResendBudget budget;
  const auto valid = [](const QString& r) { return r.startsWith(u'^'); };
  // The first send and three resends use up the budget, so "^ap01;" goes out just once. Without a
  // valid reply the result is "0;", not an empty text.
  EXPECT_EQ(budget.exchange(QStringLiteral("^ap00;"), kWaitBudget, valid), QStringLiteral("0;"));
  EXPECT_EQ(budget.left(), 0);
  EXPECT_EQ(budget.exchange(QStringLiteral("^ap01;"), kWaitBudget, valid), QStringLiteral("0;"));
  EXPECT_EQ(wire(), "^ap00;^ap00;^ap00;^ap00;^ap01;");
}

}  // namespace
