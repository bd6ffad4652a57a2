// Data that arrives unasked: the routing by the page shown, in one table over every page.
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "WindowLinkFixture.h"
#include "tester/Terminal.h"
#include "panel/Operate.h"
#include "platform/Waits.h"

#include <QThread>

#include <sys/ioctl.h>

namespace {

const QColor kGreen(0, 136, 0);
const QColor kBlack(0, 0, 0);

// The colour of the character at position.
QColor colourAt(TextArea& area, int position) {
  QTextCursor cursor(area.document());
  cursor.setPosition(position);
  cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
  return cursor.charFormat().foreground().color();
}

}  // namespace

class ReceiveRoutingTest : public WindowLinkFixture {
 protected:
  // Writes the command and lets the answer arrive with events running.
  void ask(const QString& command) {
    const qsizetype before = sim.sentBytes().size();
    window->DataIO1()->Write(command);
    ASSERT_TRUE(sim.waitForReceived(command.size(), 1000));
    ASSERT_TRUE(sim.waitUntilIdle(1000));
    QElapsedTimer t;
    t.start();
    while (sim.sentBytes().size() == before && t.elapsed() < 500) runEventsFor(5);
    // The last bytes wait out a rest of the receive events and the terminal's gathering.
    runEventsFor(DataIO::kReceivePauseMs + terminal::kGatherMs + 30);
    sim.clearLog();
  }
  // The simulator's pty paced a byte at a time at 38400 bit/s, answering mnemonic with length
  // letters ending in ";", and an empty terminal shown to receive them.
  QByteArray streamOverPacedLine(const QByteArray& mnemonic, int length) {
    sim.setPacing(SimTransport::Pty, SimPacing::Bytewise);
    chooseSimulatorPort(38400);
    QByteArray reply;
    for (int i = 0; i < length - 1; ++i) reply.append(char('a' + i % 26));
    reply.append(';');
    answer(mnemonic, reply);
    Globals::m_TabPanel = 4;
    window->TesterTermField()->setText(QString());
    return reply;
  }
  // Bytes the system holds for the serial port that the port has not read.
  int heldBySystem() const {
    int count = 0;
    if (::ioctl(window->Serial1()->handle(), FIONREAD, &count) != 0) return -1;
    return count;
  }
  // Writes command and runs events until the answer's first receive event, which brings its
  // first byte alone (the simulator holds the rest), has set the serial port's events resting;
  // then, with no events running, lets the rest go and waits until the system holds at least
  // bytes of the answer in all for the port.
  void askIntoARest(const QString& command, qsizetype bytes) {
    DataIO* link = window->DataIO1();
    sim.holdAfterSent(1);
    link->Write(command);
    QElapsedTimer clock;
    clock.start();
    while (!link->receiveEventsPaused(window->Serial1()) && clock.elapsed() < 5000) runEventsFor(1);
    sim.releaseHeldReply();
    ASSERT_TRUE(link->receiveEventsPaused(window->Serial1()));
    clock.restart();
    // The pty hands bytes to the reading side some time after the simulator wrote them.
    while (1 + heldBySystem() < bytes && clock.elapsed() < 5000) QThread::msleep(2);
    ASSERT_GE(1 + heldBySystem(), bytes);
  }
};

TEST_F(ReceiveRoutingTest, TheOperatePageJoinsARepliesPiecesForTheDecoder) {
  chooseSimulatorPort(38400);
  answer("x1", "^DSHel");
  answer("x2", "lo\nthere;");
  Globals::m_TabPanel = 2;
  Operate::m_currentDisplay.clear();
  ask("^x1;");
  EXPECT_EQ(window->m_QLXdata, "^DSHel");
  ask("^x2;");
  EXPECT_EQ(Operate::m_currentDisplay, "Hello\nthere");
  EXPECT_EQ(window->m_QLXdata, QString());
  EXPECT_EQ(window->DataIO1()->BytesAvailable(), 0);
}

// Every page, shown or in start-up: where a reply goes, and what is left for the next reader.
// Whatever is left is shown, before the next reply, by the Command Tester's next receive event.
TEST_F(ReceiveRoutingTest, EachPageGivesWhatArrivesToItsOwnReaderOrLeavesIt) {
  chooseSimulatorPort(38400);
  answer("x3", QByteArray("^AN3;\r\n\0\x7f\xff ~", 12));
  answer("x5", "!");
  const QString shown = "^AN3;\\xD\\xA\\x0\\x7F\\xFF ~";
  enum class Reader { Decoder, Terminal, Nobody };
  struct Case {
    const char* name;
    qint64 page;
    bool startup;
    Reader reader;
  };
  const Case cases[] = {
      {"Port", 0, false, Reader::Nobody},
      {"Firmware", 1, false, Reader::Nobody},
      {"Operate", 2, false, Reader::Decoder},
      {"Configuration", 3, false, Reader::Nobody},
      {"Command Tester", 4, false, Reader::Terminal},
      {"Operate in start-up", 2, true, Reader::Nobody},
      {"Command Tester in start-up", 4, true, Reader::Nobody},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window->TesterTermField()->setText(QString());
    window->m_QLXdata.clear();
    Operate::m_currentAntenna = 77;
    Globals::m_TabPanel = c.page;
    window->mStartup = c.startup;
    ask("^x3;");
    window->mStartup = false;
    EXPECT_EQ(Operate::m_currentAntenna, c.reader == Reader::Decoder ? 3 : 77);
    // The decoder keeps only an unfinished reply: what follows the last ";" (read as UTF-8) waits for its end.
    EXPECT_EQ(window->m_QLXdata, c.reader == Reader::Decoder ? QString::fromUtf8("\r\n\0\x7f\xff ~", 7) : QString());
    EXPECT_EQ(window->TesterTermField()->text(), c.reader == Reader::Terminal ? shown : QString());
    if (c.reader == Reader::Terminal) EXPECT_EQ(colourAt(*window->TesterTermField(), 0), kBlack);

    Globals::m_TabPanel = 4;
    window->TesterTermField()->setText(QString());
    ask("^x5;");
    EXPECT_EQ(window->TesterTermField()->text(), (c.reader == Reader::Nobody ? shown : QString()) + "!");
    EXPECT_EQ(window->DataIO1()->BytesAvailable(), 0);
  }
  // The connected event changes nothing.
  window->m_QLXdata.clear();
  window->NetworkSocket_Connected(window->NetworkSocket());
  EXPECT_EQ(window->m_QLXdata, QString());
}

// Over a paced line a reply's bytes come one at a time: the receive events come a few at a
// time instead, and nothing is lost, the last bytes included.
TEST_F(ReceiveRoutingTest, AStreamedReplyComesInFewEventsAndWhole) {
  const QByteArray reply = streamOverPacedLine("x6", 400);
  int events = 0;
  const auto counter = QObject::connect(window->Serial1(), &QSerialPort::readyRead, [&] { ++events; });
  ask("^x6;");
  QObject::disconnect(counter);
  EXPECT_EQ(window->TesterTermField()->text(), QString::fromLatin1(reply));
  // 400 bytes take about 104 ms at 38400 bit/s; a byte per event would be 400 events.
  EXPECT_LE(events, 60);
  EXPECT_EQ(window->DataIO1()->BytesAvailable(), 0);
}

// A synchronous reader that starts while the receive events rest gets every byte at once.
TEST_F(ReceiveRoutingTest, AReaderDuringARestGetsEveryByte) {
  const QByteArray reply = streamOverPacedLine("x7", 200);
  DataIO* link = window->DataIO1();
  // No events run: the rest cannot end by itself while the bytes pile up in the system.
  ASSERT_NO_FATAL_FAILURE(askIntoARest("^x7;", 100));
  // From here on the bytes are a synchronous reader's, as while an exchange holds the routing.
  window->mReceiveHeld = true;
  link->pullPending(0);
  QString read = link->ReadAll();
  EXPECT_GE(read.size(), 90);
  QElapsedTimer clock;
  clock.start();
  while (!read.endsWith(u';') && clock.elapsed() < 2000) {
    link->pullPending(5);
    read += link->ReadAll();
  }
  window->mReceiveHeld = false;
  showQueuedDeviceBytes();
  EXPECT_EQ(window->TesterTermField()->text() + read, QString::fromLatin1(reply));
  EXPECT_FALSE(read.isEmpty());
}

// On the Operate page the receive events rest until the poll tick: the tick takes in what has
// arrived, in one event, and has it decoded before it paints and decides on the next batch.
TEST_F(ReceiveRoutingTest, ThePollTickTakesInWhatArrivedDuringTheRest) {
  sim.setPacing(SimTransport::Pty, SimPacing::Bytewise);
  chooseSimulatorPort(38400);
  const QByteArray reply = "^AN3;^DSTAKEN\nAT TICK;";
  answer("x9", reply);
  Globals::m_TabPanel = 2;
  window->mStartup = false;
  window->m_threadRunning = false;
  window->m_CTS = false;
  window->m_batchCount = 0;
  Operate::m_currentAntenna = 77;
  Operate::m_currentDisplay.clear();
  DataIO* link = window->DataIO1();
  ASSERT_NO_FATAL_FAILURE(askIntoARest("^x9;", reply.size()));
  ASSERT_EQ(sim.sentBytes(), reply);
  EXPECT_EQ(window->m_QLXdata, "^") << "the first event took the first byte and nothing came in after it";
  EXPECT_EQ(Operate::m_currentAntenna, 77);
  sim.clearLog();

  int events = 0;
  const auto counter = QObject::connect(window->Serial1(), &QSerialPort::readyRead, [&] { ++events; });
  window->OperatePollTimer_Action(window->OperatePollTimer());
  QObject::disconnect(counter);
  EXPECT_EQ(events, 1);
  EXPECT_EQ(Operate::m_currentAntenna, 3);
  EXPECT_EQ(window->OperateDisplay()->text(), "TAKEN\nAT TICK") << "painted by this tick";
  EXPECT_FALSE(window->m_CTS) << "the next batch started";
  EXPECT_TRUE(link->receiveEventsPaused(window->Serial1())) << "resting again until the next tick";
  QElapsedTimer clock;
  clock.start();
  while (!sim.receivedBytes().contains("^an;^ai;^am;^ds;") && clock.elapsed() < 2000) runEventsFor(5);
  EXPECT_EQ(sim.receivedBytes(), "^an;^ai;^am;^ds;");
}
