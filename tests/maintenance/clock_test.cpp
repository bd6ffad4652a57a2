// The clock's texts and commands from the computer's clock, and the clock reader against the simulator's clock and its faults.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "MaintenanceFixture.h"
#include "core/Globals.h"
#include "maintenance/ClockText.h"
#include "maintenance/GetTimeThread.h"
#include "maintenance/SetTime.h"
#include "sim/AmpClock.h"
#include "sim/AmpSimulator.h"
#include "maintenance/MaintenanceState.h"

namespace {

// Checks the time texts shown and sent by the clock dialog, then the thread that reads the
// amplifier's clock back. The first part replaces the computer's clock through a hook and compares
// the dialog's text with the bytes the simulator got. The second part sets the simulator's clock
// and its fault, runs the reader and looks at Globals::m_QLXTime, where the reader leaves its
// result. Times built here carry a fixed offset from UTC, so the expected texts hold in whatever
// time zone the tests run.
QDateTime at(int y, int mo, int d, int h, int mi, int s, int offsetSecs) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::OffsetFromUTC, offsetSecs);
}

class ClockTest : public MaintenanceFixture {
 protected:
  void TearDown() override {
    // The hook outlives the test body while the lambda set there refers to the test's locals, so
    // it is cleared before anything else is torn down.
    setComputerClockHook({});
    MaintenanceFixture::TearDown();
  }
};

TEST_F(ClockTest, ShowsAndSendsTheComputerClockInLocalTimeOrUtc) {
  struct Case {
    QDateTime local;
    bool utc;
    const char* shown;
    const char* sent;
  };
  // With utc set the offset is taken off first, which can change the date: 01:30:15 on 8 March at
  // +2 h becomes 23:30:15 on 7 March. The year keeps its last two digits, so 2100 gives "00".
  const Case cases[] = {
      {at(2025, 3, 7, 14, 5, 9, 0), false, "25-03-07 14:05:09", "^cc25-03-07T14:05:09;"},
      {at(2009, 3, 5, 1, 2, 3, 3600), false, "09-03-05 01:02:03", "^cc09-03-05T01:02:03;"},
      {at(2100, 11, 30, 23, 59, 59, 0), false, "00-11-30 23:59:59", "^cc00-11-30T23:59:59;"},
      {at(2025, 3, 8, 1, 30, 15, 2 * 3600), true, "25-03-07 23:30:15", "^cc25-03-07T23:30:15;"},
      {at(2025, 12, 31, 21, 0, 42, -5 * 3600), true, "26-01-01 02:00:42", "^cc26-01-01T02:00:42;"},
      {at(2026, 1, 1, 3, 0, 0, 5 * 3600 + 1800), true, "25-12-31 21:30:00", "^cc25-12-31T21:30:00;"},
      {at(2025, 12, 31, 21, 0, 42, -5 * 3600), false, "25-12-31 21:00:42", "^cc25-12-31T21:00:42;"},
  };
  SetTime* dialog = SharedInstance<SetTime>::get();  // built, not opened: no timer runs
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    setComputerClockHook([&] { return c.local; });
    dialog->m_UTC = c.utc;
    EXPECT_EQ(dialog->timeString(), c.shown);
    setComputerClockHook([] { return at(2030, 1, 2, 3, 4, 5, 0); });  // not read again by the set
    sim.clearLog();
    dialog->SetQLXTime();
    // 21 is the length of one whole command: "^cc", 17 characters of date and time, and ";".
    ASSERT_TRUE(sim.waitForReceived(21, 1000));
    EXPECT_EQ(received(), c.sent);
  }
  delete dialog;
}

class ClockReaderTest : public MaintenanceFixture {
 protected:
  void SetUp() override {
    MaintenanceFixture::SetUp();
    // The amplifier's clock stands half a minute after noon on 4 July 2031.
    const QDateTime target(QDate(2031, 7, 4), QTime(12, 0, 30), Qt::UTC);
    // The simulator's clock is an offset from the real one and runs on during the test. Starting
    // at 12:00:30 leaves over nine minutes in which the text still begins "31-07-04 12:0".
    sim.updateState([&](AmpState& s) { s.clock.offsetSecs = QDateTime::currentDateTimeUtc().secsTo(target); });
    Globals::m_QLXTime = QStringLiteral("before");
  }
  QString simClockShown() const { return QString::fromLatin1(simClockText(simClockNow(sim.state().clock))).replace('T', ' '); }
  // One whole read: its text and how long it took.
  QString readOnce(qint64* ms = nullptr) {
    QElapsedTimer clock;
    clock.start();
    reader.start();
    EXPECT_TRUE(reader.isRunning());
    EXPECT_TRUE(runUntil([&] { return !reader.isRunning(); }, 5000));
    if (ms) *ms = clock.elapsed();
    return Globals::m_QLXTime;
  }
  GetTimeThread reader;
};

TEST_F(ClockReaderTest, ReadsTheClockWholeInPiecesOrWithTextAfterIt) {
  struct Case {
    const char* name;
    SimClockFault fault;
  };
  const Case cases[] = {
      {"whole", SimClockFault::None},
      {"in pieces 40 ms apart", SimClockFault::Pieces},
      {"followed by another reply", SimClockFault::TrailingText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim.updateState([&](AmpState& s) { s.clock.fault = c.fault; });
    sim.clearLog();
    const QString before = simClockShown();
    const QString read = readOnce();
    // The second may change while the reply is under way, so the simulator's time before or after
    // the read is accepted.
    EXPECT_TRUE(read == before || read == simClockShown()) << read.toStdString();
    EXPECT_TRUE(read.startsWith("31-07-04 12:0")) << read.toStdString();
    EXPECT_EQ(received(), "^cc;");
  }
}

TEST_F(ClockReaderTest, ShortOrMissingRepliesGiveTheSeparatorsAfterTheFullRead) {
  struct Case {
    const char* name;
    SimClockFault fault;
    int leftPending;
  };
  // The order matters: the second case finds the 20 characters the first one left, and its 0 shows
  // that they were flushed.
  const Case cases[] = {
      {"exactly 20 characters", SimClockFault::TwentyCharacters, 20},
      {"silence", SimClockFault::Silent, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim.updateState([&](AmpState& s) { s.clock.fault = c.fault; });
    qint64 ms = 0;
    EXPECT_EQ(readOnce(&ms), "-- ::");
    EXPECT_GE(ms, 101 * 10);
    // What came stays for the next read's flush.
    EXPECT_EQ(window->DataIO1()->BytesAvailable(), c.leftPending);
  }
}

TEST_F(ClockReaderTest, AKilledReadWritesNothingAndTheNextOneFlushesFirst) {
  const qint64 offset = sim.state().clock.offsetSecs;
  sim.updateState([](AmpState& s) {
    s.clock.fault = SimClockFault::TwentyCharacters;
    s.clock.offsetSecs -= 2 * 365 * 86400;  // 2029
  });
  reader.start();
  // The kill must hit a read that has already asked; the 100 ms after this let the short reply
  // come in while the reader still waits for more.
  ASSERT_TRUE(runUntil([&] { return sim.receivedBytes() == "^cc;"; }, 1000));
  runEventsFor(100);
  reader.kill();
  EXPECT_FALSE(reader.isRunning());
  // Longer than the 1010 ms or so a failing read takes, so a reader that had survived the kill
  // would have replaced "before" by now.
  runEventsFor(1200);
  EXPECT_EQ(Globals::m_QLXTime, "before");
  // The 20 left on the link are flushed; the whole reply that follows is read.
  sim.updateState([&](AmpState& s) {
    s.clock.fault = SimClockFault::None;
    s.clock.offsetSecs = offset;
  });
  EXPECT_TRUE(readOnce().startsWith("31-07-04 12:0")) << Globals::m_QLXTime.toStdString();
}

}  // namespace
