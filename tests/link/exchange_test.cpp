// The link's one exchange: each form takes a whole answer, gives up after the caller's bound, and runs events or not as told.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

#include "LinkFixture.h"
#include "link/Exchange.h"

namespace {

class ExchangeTest : public LinkFixture {
protected:
  void SetUp() override {
    LinkFixture::SetUp();
    openNetwork();
  }
  // Runs the exchange and counts how often a zero-delay timer fired meanwhile (events ran).
  ExchangeResult run(const QString& command, const ExchangeRule& rule, qint64& elapsedMs, int& eventsRan) {
    // A timer with interval 0 fires on each pass of the event loop, so its count stays 0 only if
    // the exchange ran no events at all. It is local and stops when run returns.
    QTimer ticker;
    ticker.setInterval(0);
    eventsRan = 0;
    QObject::connect(&ticker, &QTimer::timeout, [&eventsRan] { ++eventsRan; });
    ticker.start();
    QElapsedTimer clock;
    clock.start();
    ExchangeResult result = exchange(*link, command, rule);
    elapsedMs = clock.elapsed();
    return result;
  }
};

TEST_F(ExchangeTest, EachFormTakesTheWholeAnswerAndRunsEventsOnlyWhenTold) {
  sim.setSerialNumber("01234");
  struct Case {
    const char* name;
    ExchangeRule::Mode mode;
    bool runEvents;
  };
  for (const Case& c : {Case{"peek with events", ExchangeRule::Mode::Peek, true},
                        Case{"peek asleep", ExchangeRule::Mode::Peek, false},
                        Case{"gather with events", ExchangeRule::Mode::Gather, true},
                        Case{"gather asleep", ExchangeRule::Mode::Gather, false}}) {
    // The ready-made rule supplies the end test, and only the mode, the events and the bound are
    // replaced. A tick is 1/60 second, so 60 ticks allow one second for the answer.
    ExchangeRule rule = configMemoryRule();
    rule.mode = c.mode;
    rule.runEvents = c.runEvents;
    rule.maxTicks = 60;
    qint64 ms = 0;
    int events = 0;
    const ExchangeResult answer = run(QStringLiteral("^sn;"), rule, ms, events);
    EXPECT_TRUE(answer.complete) << c.name;
    EXPECT_TRUE(answer.reply.startsWith(QLatin1String("^SN01234"), Qt::CaseInsensitive))
        << c.name << ": " << answer.reply.toStdString();
    EXPECT_TRUE(answer.reply.endsWith(u';')) << c.name;
    if (c.runEvents)
      EXPECT_GT(events, 0) << c.name;
    else
      EXPECT_EQ(events, 0) << c.name;
  }
}

TEST_F(ExchangeTest, SilenceEndsAtTheCallersBoundWithNothingTaken) {
  sim.setSilent(true);
  qint64 ms = 0;
  int events = 0;
  // Peek: 10 ms first, then 151 looks 5 ms apart; nothing complete, nothing taken.
  ExchangeResult answer = run(QStringLiteral("^sn;"), configMemoryRule(), ms, events);
  EXPECT_FALSE(answer.complete);
  EXPECT_TRUE(answer.reply.isEmpty());
  // The sum is 765 ms. The lower bound is exact because waits can overrun but not fall short, and
  // the upper one is wide to allow for a slow machine.
  EXPECT_GE(ms, 10 + 151 * 5);
  EXPECT_LT(ms, 5000);

  // Gather with a tick bound and a length test: ends after more than 30 ticks (500 ms).
  ExchangeRule rule;
  rule.mode = ExchangeRule::Mode::Gather;
  rule.end = ExchangeRule::End::Length;
  // Eight characters are "^QLX3742" without its semicolon, so this end test does not look for one.
  rule.minLength = 8;
  rule.runEvents = false;
  rule.maxTicks = 30;
  answer = run(QStringLiteral("^I;"), rule, ms, events);
  EXPECT_FALSE(answer.complete);
  // Multiplying first keeps the integer result at 500; 1000 / 60 on its own would be cut to 16 and
  // give 480.
  EXPECT_GE(ms, 30 * 1000 / 60);
  EXPECT_LT(ms, 5000);
  EXPECT_EQ(events, 0);
}

TEST_F(ExchangeTest, TheEndTestsAreASemicolonAtTheEndOrAnywhereOrALength) {
  ExchangeRule semicolon;
  EXPECT_TRUE(exchangeComplete(QStringLiteral("^sn01234;"), semicolon));
  // A whole answer followed by the start of another is not complete under the default rule,
  // because the last character has to be the semicolon.
  EXPECT_FALSE(exchangeComplete(QStringLiteral("^sn01234;^fq"), semicolon));
  EXPECT_FALSE(exchangeComplete(QString(), semicolon));
  ExchangeRule anywhere;
  anywhere.end = ExchangeRule::End::AnySemicolon;
  // Here the line end after the semicolon does no harm; the default rule would refuse this text.
  EXPECT_TRUE(exchangeComplete(QStringLiteral(";\r\n"), anywhere));
  EXPECT_FALSE(exchangeComplete(QStringLiteral("\r\n"), anywhere));
  ExchangeRule length;
  length.end = ExchangeRule::End::Length;
  length.minLength = 8;
  EXPECT_TRUE(exchangeComplete(QStringLiteral("^QLX3742"), length));
  EXPECT_FALSE(exchangeComplete(QStringLiteral("^QLX374"), length));
}

}  // namespace
