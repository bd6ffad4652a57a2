// The fault-log read: the reply check, the walk over the ring on the simulator, failures, and Close during a read.
#include <QElapsedTimer>
#include <QTimer>

#include "FaultTableFixture.h"
#include "faultlog/FaultTableRead.h"

namespace {

using namespace SimFaultTable;

// ---- the reply check ----

struct ReplyCase {
  // Each text here goes to SCOPED_TRACE, so a failing row names itself in the test output.
  const char* what;
  QString request;
  QString reply;
  bool passes;
  QString data;  // when it passes
};

// Two hex digits for each byte. Zero data adds nothing to the sum, so the check byte depends on
// address and count alone: a count of 0x40 at address 0 gives 0x100 - 0x40 = 0xC0.
QString zeros(int bytes) { return QString(2 * bytes, u'0'); }

TEST(FaultTableRead, ParseResponseTakesOnlyTheReplyThatAnswersItsRequest) {
  // Eight address digits, two count digits, then a check byte that brings the byte sum to zero
  // modulo 256: 0x0A + 0x02 = 0x0C, and 0x100 - 0x0C = 0xF4.
  const QString index = QStringLiteral("^er0000000A02F4;");
  // Slot 261 lies at 0x38000 + 261 * 32 = 0x3A0A0. The bytes 0x03, 0xA0, 0xA0 and the count 0x20
  // add up to 0x163, so the check byte is 0x100 - 0x63 = 0x9D.
  const QString slot261 = QStringLiteral("^er0003A0A0209D;");
  // 32 bytes of 0xAB: address and count add 0x63, the data 0x1560, so the check byte is 0x3D.
  const QString abab = QString(64, u'x').replace(QStringLiteral("xx"), QStringLiteral("ab"));
  // Several refused rows carry a correct check byte, so that only the rule under test can refuse
  // them. The changed address sums to 0x0B + 0x02 + 0x05 + 0x01 = 0x13 and ends in 0xED, which
  // fits, yet it echoes another address than the one asked for. The 65-byte row likewise has a
  // fitting 0xBF and fails on its length.
  const ReplyCase cases[] = {
      {"index reply", index, "^er0000000A020501EE;", true, "0501"},
      {"upper-case mnemonic", index, "^ER0000000A020501EE;", true, "0501"},
      {"record in lower case", slot261, "^er0003a0a020" + abab + "3d;", true, abab},
      {"record in upper case", slot261, "^ER0003A0A020" + abab.toUpper() + "3D;", true, abab.toUpper()},
      {"64 bytes, the most", "^er0000000040C0;", "^er0000000040" + zeros(64) + "C0;", true, zeros(64)},
      {"65 bytes", "^er0000000041BF;", "^er0000000041" + zeros(65) + "BF;", false, {}},
      {"wrong check byte", index, "^er0000000A020501EF;", false, {}},
      {"changed address", index, "^er0000000B020501ED;", false, {}},
      {"changed count digit", index, "^er0000000A030501ED;", false, {}},
      {"changed count digit, sum as asked", index, "^er0000000A030501EE;", false, {}},
      {"a character missing", index, "^er0000000A020501E;", false, {}},
      {"a data digit missing", index, "^er0000000A02051EE;", false, {}},
      {"a character extra", index, "^er0000000A0205010EE;", false, {}},
      {"non-hex data digit", index, "^er0000000A02G501EE;", false, {}},
      {"non-hex check digit", index, "^er0000000A020501EG;", false, {}},
      {"no reply", index, "", false, {}},
      {"request without its end", "^er0000000A02F4", "^er0000000A020501EE;", false, {}},
  };
  for (const ReplyCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting from a text that no row expects shows that a passing reply really replaces the
    // output.
    QString data = QStringLiteral("unused");
    EXPECT_EQ(FaultTableRead::ParseResponse(c.request, c.reply, data), c.passes);
    // What the output holds after a refused reply is left open here, so callers must go by the
    // return value.
    if (c.passes) EXPECT_EQ(data, c.data);
  }
}

TEST(FaultTableRead, TheIndexIsLittleEndianAndSlotsLieInTheRing) {
  // The low byte comes first: 0x05 + 0x01 * 256 = 261.
  EXPECT_EQ(FaultTableRead::slotOfIndex("0501"), 261);
  EXPECT_EQ(FaultTableRead::slotOfIndex("ff03"), 1023);
  // An index past the last slot is decoded as it stands, not wrapped to 0. The walk depends on
  // this to tell an invalid index from slot 0.
  EXPECT_EQ(FaultTableRead::slotOfIndex("0004"), 1024);
  // Slots are 32 bytes apart from 0x38000 on, so slot 1023 starts at 0x38000 + 0x7FE0 = 0x3FFE0,
  // the last record of the ring.
  EXPECT_EQ(FaultTableRead::recordAddress(0), 0x38000u);
  EXPECT_EQ(FaultTableRead::recordAddress(261), 0x3A0A0u);
  EXPECT_EQ(FaultTableRead::recordAddress(1023), 0x3FFE0u);
}

// ---- the walk ----

class FaultTableReadTest : public FaultTableFixture {
 protected:
  // The base fixture has to run first, since the window placed here comes from it.
  void SetUp() override {
    FaultTableFixture::SetUp();
    window->setContentGeometry(QRect(100, 80, 800, 600));
  }
  // A record whose line is easy to tell: a PA current fault with its slot in the "var" reading.
  static QByteArray recordFor(int slot) {
    // The reading is slot + 1 rather than the slot itself, so that slot 0 has a non-zero value
    // too; the record kinds test expects a line to name only its non-zero readings.
    return measurementRecord({}, {.code = 0x20, .paCurrent = 31, .last = quint16(slot + 1)});
  }
  static QString lineFor(int slot) {
    // The slot is right-aligned to three places, so 5 becomes "  5" while 1023 takes four and
    // shifts its line by one. The date and time are those recordFor gets by passing an empty first
    // argument.
    return QStringLiteral("%1 24-03-15T14:07:09 20 - PA CURRENT  PA 31A var %2")
        .arg(slot, 3, 10, QLatin1Char(' '))
        .arg(slot + 1);
  }
  // Slots that are not named keep what they hold, so a test that reuses the memory has to clear it
  // first.
  void fill(std::initializer_list<int> filled) {
    for (int slot : filled) setRecord(memory(), slot, recordFor(slot));
  }
  // The slots the reads after the index asked for; a read of the index itself shows as -1.
  QList<int> readSlots() const {
    // Addresses are turned back into slots in the order they were read: 0x380A0 is 0xA0 = 160
    // bytes into the ring, and 160 / 32 gives slot 5. The division rounds down, so exact addresses
    // are checked on the wire texts instead.
    QList<int> out;
    for (quint32 address : const_cast<FaultTableReadTest*>(this)->memory().readAddresses())
      out << (address == kIndexAddress ? -1 : int(address - kRingBase) / kRecordSize);
    return out;
  }
};

// The reads include the empty slot that ended the walk, while the listed slots do not, so a walk
// stopped by an empty slot has one record read more than it has lines.
struct WalkCase {
  const char* what;
  int index;
  QList<int> filled;
  QList<int> reads;  // -1: the index
  QList<int> listed;
  const char* box;   // nullptr: none
};

// The index names the newest slot, and the walk steps down from there, going from 0 to 1023, until
// a slot is empty. With slots 261 and 260 filled, it reads 261, 260 and 259 and lists the first
// two. An index of 1024 or more ends the read before any record is asked for.
TEST_F(FaultTableReadTest, TheWalkRunsBackFromTheNewestSlotToAnEmptyOne) {
  connectNetwork();
  const WalkCase cases[] = {
      {"index 0501 is slot 261", 261, {261, 260}, {-1, 261, 260, 259}, {261, 260}, nullptr},
      {"slot 0 is followed by 1023", 0, {0, 1023}, {-1, 0, 1023, 1022}, {0, 1023}, nullptr},
      {"empty newest slot", 7, {}, {-1, 7}, {}, nullptr},
      {"an empty slot stops the walk", 5, {5, 4, 3, 1, 0}, {-1, 5, 4, 3, 2}, {5, 4, 3}, nullptr},
      {"an index past the ring", 1024, {1023}, {-1}, {}, "Fault Table Index invalid..."},
      {"the largest index", 65535, {1023}, {-1}, {}, "Fault Table Index invalid..."},
  };
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one simulator memory, so records of the case before would otherwise lengthen
    // this walk.
    clear(memory());
    for (int slot : c.filled) setRecord(memory(), slot, recordFor(slot));
    setIndex(memory(), quint16(c.index));
    // Both logs and the boxes are emptied only after the ring is set up and before the viewer
    // opens, so they hold this walk alone.
    memory().clearLog();
    sim.clearLog();
    boxes.clear();

    FaultTableWindow* viewer = openViewer();
    ASSERT_TRUE(waitForRead(viewer));
    EXPECT_EQ(readSlots(), c.reads);
    QStringList expected;
    for (int slot : c.listed) expected << lineFor(slot);
    EXPECT_EQ(lines(viewer), expected);
    EXPECT_EQ(boxes, c.box ? QStringList{c.box} : QStringList{});
    // The wheel is hidden only when the walk ends well; after a message it stays, which marks the
    // list as incomplete.
    EXPECT_EQ(viewer->ProgressWheel1()->isVisible(), c.box != nullptr);
    EXPECT_TRUE(viewer->isVisible());
    viewer->PushButton1()->click();
    EXPECT_FALSE(viewer->isVisible());
    // A closed viewer is destroyed by a deferred delete. Running it here gives the next case a new
    // viewer with an empty list.
    flushDeletes();
  }
  // The requests as they go on the wire.
  clear(memory());
  // The ring is empty, so the walk ends at its first record and exactly two requests go out.
  setIndex(memory(), 261);
  sim.clearLog();
  ASSERT_TRUE(waitForRead(openViewer()));
  EXPECT_EQ(writtenChunks(sim), QList<QByteArray>({"^er0000000A02F4;", "^er0003A0A0209D;"}));
  FaultTableWindow::existing()->close();
  flushDeletes();
  // Clearing also puts the index back to 0, which the expected requests below rely on: slot 0 at
  // 0x38000, then slot 1023 at 0x3FFE0.
  clear(memory());
  setRecord(memory(), 0, recordFor(0));
  sim.clearLog();
  ASSERT_TRUE(waitForRead(openViewer()));
  EXPECT_EQ(writtenChunks(sim), QList<QByteArray>({"^er0000000A02F4;", "^er00038000205D;", "^er0003FFE020FE;"}));
}

// With no empty slot to stop at, the walk must end by itself after 1024 records, without reading
// the newest slot again.
TEST_F(FaultTableReadTest, AFullRingGivesEverySlotOnceNewestFirst) {
  connectNetwork();
  for (int slot = 0; slot < kSlots; ++slot) setRecord(memory(), slot, recordFor(slot));
  setIndex(memory(), 5);
  memory().clearLog();
  FaultTableWindow* viewer = openViewer();
  // This run makes 1025 exchanges, the index and every slot, hence the long limit of two minutes.
  ASSERT_TRUE(waitForRead(viewer, 120000));
  QList<int> expectedReads{-1};
  QStringList expected;
  for (int age = 0; age < kSlots; ++age) {
    // The ring size is added before the remainder because % keeps a negative sign in C++. At age 6
    // this gives (5 - 6 + 1024) % 1024 = 1023.
    const int slot = (5 - age + kSlots) % kSlots;  // 5 down to 0, then 1023 down to 6
    expectedReads << slot;
    expected << lineFor(slot);
  }
  EXPECT_EQ(readSlots(), expectedReads);
  const QStringList listed = lines(viewer);
  ASSERT_EQ(listed.size(), kSlots);
  EXPECT_EQ(listed, expected);
  // The oldest record sits just above the newest one in the ring, so slot 6 comes last.
  EXPECT_EQ(listed.last(), lineFor(6));
  EXPECT_FALSE(viewer->ProgressWheel1()->isVisible());
  EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(FaultTableReadTest, EveryRecordKindIsListedAndOddValuesStillGiveOneLine) {
  connectNetwork();
  setRecord(memory(), 3, powerOnRecord({}, 125, 3));
  setRecord(memory(), 2, watchdogRecord({}, 0x200, 0x24, 0, 0x9D001234u));
  setRecord(memory(), 1, measurementRecord({.year = 99, .month = 12}, {.code = 0x91, .frequency = 14200,
                                           .wattsInput = 50, .wattsForward = 1200, .wattsReflected = 150,
                                           .swr = 250, .paCurrent = 40, .temperature = 45, .adc = 291, .last = 5}));
  // Non-decimal BCD, an unknown code and a watchdog word with its top bit set.
  QByteArray odd = watchdogRecord({}, 0xFFFFFFFFu, 0, 0, 0);
  // Byte 3 holds the month and byte 7 the second. The line below expects 0x1A to be listed as 01
  // and 0xFF as 00, so bad digits neither drop the record nor stop the walk.
  odd[3] = char(0x1A);
  odd[7] = char(0xFF);
  setRecord(memory(), 0, odd);
  setRecord(memory(), 1023, measurementRecord({}, {.code = 0x33, .last = 65535}));
  // The walk goes 3, 2, 1, 0, 1023 and ends at 1022, which is empty.
  setIndex(memory(), 3);
  FaultTableWindow* viewer = openViewer();
  ASSERT_TRUE(waitForRead(viewer));
  // Some values are scaled for display: firmware 125 is listed as 01.25 and an SWR of 250 as 2.5.
  // Readings of zero are left out, as in the last watchdog line, which has neither cause nor
  // exception address.
  EXPECT_EQ(lines(viewer), QStringList({
                               "  3 24-03-15T14:07:09 00 - ON  3 times firmware version 01.25",
                               "  2 24-03-15T14:07:09 10 - WDT  reset addr 200 exception cause 24 exception addr 9D001234",
                               "  1 99-12-15T14:07:09 91 - HIGH SWR  freq 14200 inp 50W fwd 1200W refl 150W swr 2.5 "
                               "PA 40A 45C adc 291 var 5",
                               "  0 24-01-15T14:07:00 10 - WDT  reset addr FFFFFFFF",
                               "1023 24-03-15T14:07:09 33 - ?  var 65535",
                           }));
  EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(FaultTableReadTest, TheSimulatorsSampleTableListsFortyRecordsAcrossSlotZero) {
  connectNetwork();
  fillSample(memory());  // what qlxsim --fault-table serves
  FaultTableWindow* viewer = openViewer();
  ASSERT_TRUE(waitForRead(viewer));
  const QStringList listed = lines(viewer);
  // Slots 12 down to 0 make 13 lines and 1023 down to 997 make 27, together 40. That puts slot 0
  // at position 12 and slot 1023 right after it.
  ASSERT_EQ(listed.size(), 40);
  EXPECT_TRUE(listed.first().startsWith(" 12 ")) << listed.first().toStdString();
  EXPECT_TRUE(listed.at(12).startsWith("  0 ")) << listed.at(12).toStdString();
  EXPECT_TRUE(listed.at(13).startsWith("1023 ")) << listed.at(13).toStdString();
  EXPECT_TRUE(listed.last().startsWith("997 ")) << listed.last().toStdString();
  EXPECT_TRUE(listed.filter(" 00 - ON  ").size() > 0);
  EXPECT_TRUE(listed.filter(" 10 - WDT  ").size() > 0);
  EXPECT_TRUE(listed.filter(" 33 - ?  ").size() > 0);
  EXPECT_FALSE(viewer->ProgressWheel1()->isVisible());
  EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(FaultTableReadTest, RepliesInEitherCaseAndSplitAcrossWritesAreRead) {
  // Over the pty at 9600 bit/s the simulator writes each reply byte by byte at line rate, so a
  // record's 80 characters arrive in many small writes over some 80 ms.
  sim.setBaudRate(9600);
  // The pty has to exist before its path can be given to the link below.
  ASSERT_TRUE(sim.startPty());
  window->DataIO1()->SerialPort = sim.ptyPath();
  // The link takes a rate code here, not the number of bits per second.
  window->DataIO1()->Baud = rateCodeOfBitsPerSecond(9600);
  ASSERT_TRUE(window->DataIO1()->Open());
  SimFaultTable::clear(memory());
  fill({2, 1});
  setIndex(memory(), 2);
  // Digits in lower case together with an upper-case mnemonic mix both cases in one reply, so a
  // comparison by exact case would refuse it.
  memory().setLowerCaseDigits(true);
  memory().setUpperCaseEcho(true);
  FaultTableWindow* viewer = openViewer();
  ASSERT_TRUE(waitForRead(viewer));
  EXPECT_EQ(lines(viewer), QStringList({lineFor(2), lineFor(1)}));
  EXPECT_EQ(boxes, QStringList());
  EXPECT_FALSE(viewer->ProgressWheel1()->isVisible());
}

// The reads end with the one that failed, and the lines stop before it. With slot 5 as the newest,
// request 4 is the read of slot 3, so slots 5 and 4 are listed.
struct FailureCase {
  const char* what;
  int request;  // the walk's read that fails: 1 the index
  SimReadFault fault;
  const char* box;
  QList<int> reads;
  QList<int> listed;
};

// Each failing read appears once in the expected reads: the walk does not ask again, and it does
// not skip to the next slot.
TEST_F(FaultTableReadTest, AFailedReplyIsToldOnceAndEndsTheReadWithTheLinesBeforeIt) {
  connectNetwork();
  const FailureCase cases[] = {
      {"index: wrong check byte", 1, SimReadFault::WrongCheckByte, "Fault Table Index Read Failed...", {-1}, {}},
      {"index: changed address", 1, SimReadFault::ForeignAddress, "Fault Table Index Read Failed...", {-1}, {}},
      {"index: a digit missing", 1, SimReadFault::OneShort, "Fault Table Index Read Failed...", {-1}, {}},
      {"index: a digit extra", 1, SimReadFault::OneLong, "Fault Table Index Read Failed...", {-1}, {}},
      {"index: non-hex digit", 1, SimReadFault::NonHexPair, "Fault Table Index Read Failed...", {-1}, {}},
      {"index: silence", 1, SimReadFault::NoReply, "Fault Table Index Read Failed...", {-1}, {}},
      {"first record: wrong check byte", 2, SimReadFault::WrongCheckByte, "Fault Table Read Failed...", {-1, 5}, {}},
      {"third record: changed address", 4, SimReadFault::ForeignAddress, "Fault Table Read Failed...",
       {-1, 5, 4, 3}, {5, 4}},
      {"third record: a digit missing", 4, SimReadFault::OneShort, "Fault Table Read Failed...", {-1, 5, 4, 3}, {5, 4}},
      {"third record: a digit extra", 4, SimReadFault::OneLong, "Fault Table Read Failed...", {-1, 5, 4, 3}, {5, 4}},
      {"second record: non-hex digit", 3, SimReadFault::NonHexPair, "Fault Table Read Failed...", {-1, 5, 4}, {5}},
      {"second record: silence", 3, SimReadFault::NoReply, "Fault Table Read Failed...", {-1, 5, 4}, {5}},
  };
  fill({5, 4, 3, 2});
  setIndex(memory(), 5);
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The fault set for the case before must go first, or it could fail an earlier read than the
    // one meant here.
    memory().setFaults({});
    failWalkRead(memory(), c.request, 5, c.fault);
    memory().clearLog();
    boxes.clear();
    // Started before the viewer opens, so the time includes the 100 ms of the viewer's timer as
    // well as the wait for the missing reply.
    QElapsedTimer clock;
    clock.start();
    FaultTableWindow* viewer = openViewer();
    ASSERT_TRUE(waitForRead(viewer));
    if (c.fault == SimReadFault::NoReply) EXPECT_GE(clock.elapsed(), 100 + 700);  // the timer, then ~0.77 s
    EXPECT_EQ(boxes, QStringList{c.box});
    EXPECT_EQ(readSlots(), c.reads);
    QStringList expected;
    for (int slot : c.listed) expected << lineFor(slot);
    EXPECT_EQ(lines(viewer), expected);
    EXPECT_TRUE(viewer->ProgressWheel1()->isVisible());
    // The read is over: Close closes at once, and nothing more is asked.
    viewer->PushButton1()->click();
    EXPECT_FALSE(viewer->isVisible());
    flushDeletes();
    // Compared again after closing, to catch a request sent while the viewer was going away.
    EXPECT_EQ(readSlots(), c.reads);
  }
}

// ---- Close during the read ----

enum class CloseBy { Button, CloseBox, Escape };

// A record whose exchange is under way at the press is still listed when its reply is good.
// Pressing during the read of slot 5 therefore leaves one line, and pressing during the index read
// leaves none.
struct CloseCase {
  const char* what;
  QByteArray whenReceived;  // Close is pressed once the simulator has this request; empty: at once
  CloseBy by;
  SimReadFault fault;       // of the read under way when Close is pressed
  QList<int> reads;
  int linesLeft;
  QStringList boxes;
};

TEST_F(FaultTableReadTest, CloseDuringTheReadStopsItAfterTheExchangeUnderWay) {
  connectNetwork();
  fill({5, 4, 3, 2});
  setIndex(memory(), 5);
  const QByteArray indexRequest = "^er0000000A02F4;";
  const QByteArray slot5Request = "^er000380A020BD;";
  const CloseCase cases[] = {
      {"before the timer", "", CloseBy::Button, SimReadFault::None, {}, 0, {}},
      {"during the index read", indexRequest, CloseBy::Button, SimReadFault::None, {-1}, 0, {}},
      {"during a record read", slot5Request, CloseBy::Button, SimReadFault::None, {-1, 5}, 1, {}},
      {"the close box during a record read", slot5Request, CloseBy::CloseBox, SimReadFault::None, {-1, 5}, 1, {}},
      {"Escape during the index read", indexRequest, CloseBy::Escape, SimReadFault::None, {-1}, 0, {}},
      {"during a record read that fails", slot5Request, CloseBy::Button, SimReadFault::WrongCheckByte, {-1, 5}, 0,
       {"Fault Table Read Failed..."}},
  };
  // Every reply takes long enough for Close to land while it is awaited.
  sim.setReplyDelay(300);
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(c.what);
    memory().setFaults({});
    // Request 2 is the first record, the same read that slot5Request waits for.
    if (c.fault != SimReadFault::None) failWalkRead(memory(), 2, 5, c.fault);
    memory().clearLog();
    // The watch below searches all received bytes, so requests left from the case before would set
    // off the press too early.
    sim.clearLog();
    boxes.clear();
    // The viewer is deleted once closed, and the guarded pointer turns null then instead of
    // dangling.
    QPointer<FaultTableWindow> viewer = openViewer();
    QStringList listedAtClose;
    bool closedWhileReading = false;
    // The lines are copied as the dialog finishes, because the list is gone with the viewer by the
    // time of the checks.
    QObject::connect(viewer, &QDialog::finished, viewer, [&] { listedAtClose = lines(viewer); });
    auto press = [&] {
      // Noted before the press, which may end the loading state itself.
      closedWhileReading = viewer->m_loadingFaultEntries;
      if (c.by == CloseBy::Button) viewer->PushButton1()->click();
      else if (c.by == CloseBy::CloseBox) viewer->close();
      else QTest::keyClick(viewer, Qt::Key_Escape);
    };
    QTimer watch;
    if (c.whenReceived.isEmpty()) {
      // The viewer's timer has not fired yet, so no exchange has to be waited for and nothing is
      // ever requested.
      press();
    } else {
      // A poll every 2 ms notices the request well within the 300 ms before its reply.
      watch.setInterval(2);
      QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!viewer || !sim.receivedBytes().contains(c.whenReceived)) return;
        // Stopped first, so that a later tick cannot press a second time.
        watch.stop();
        press();
        // The press only asks: the window stays until the exchange under way has ended.
        EXPECT_TRUE(viewer->isVisible());
        EXPECT_TRUE(viewer->m_CloseRequest);
      });
      watch.start();
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return !viewer || !viewer->isVisible(); }, 10000));
    // Longer than the 300 ms reply delay, so a walk that carried on would have sent its next
    // request by now.
    QTest::qWait(400);  // room for any request that should not come
    flushDeletes();
    EXPECT_TRUE(viewer.isNull());
    EXPECT_EQ(closedWhileReading, !c.whenReceived.isEmpty());
    EXPECT_EQ(readSlots(), c.reads);
    EXPECT_EQ(listedAtClose.size(), c.linesLeft);
    if (c.linesLeft > 0) {
      EXPECT_EQ(listedAtClose.first(), lineFor(5));
    }
    // A failure in the last exchange is still told, even though Close has already been asked for.
    EXPECT_EQ(boxes, c.boxes);
  }
  sim.setReplyDelay(0);
}

TEST_F(FaultTableReadTest, TheConfigurationPageOpensTheViewerWithThePagesLockedUntilItCloses) {
  connectNetwork();
  fill({5, 4});
  setIndex(memory(), 5);
  bool pagesLockedWhileOpen = false;
  QStringList listed;
  QTimer watch;
  watch.setInterval(10);
  // The click below blocks until the viewer closes, so the checks and the closing press have to
  // run from a timer inside that modal loop.
  QObject::connect(&watch, &QTimer::timeout, [&] {
    FaultTableWindow* viewer = FaultTableWindow::existing();
    if (!viewer || !viewer->isVisible()) return;
    pagesLockedWhileOpen = !window->TabPanel1()->isEnabled();
    // Once the read has returned, however it went, Close ends the modal show.
    if (viewer->Timer1()->mode() != Timer::ModeOff || viewer->m_loadingFaultEntries) return;
    watch.stop();
    listed = lines(viewer);
    viewer->PushButton1()->click();
  });
  watch.start();
  window->DisplayFaultTable()->click();  // returns once the viewer has closed
  EXPECT_TRUE(pagesLockedWhileOpen);
  EXPECT_EQ(listed, QStringList({lineFor(5), lineFor(4)}));
  EXPECT_TRUE(window->TabPanel1()->isEnabled());
  flushDeletes();
  EXPECT_EQ(FaultTableWindow::existing(), nullptr);
}

}  // namespace
