// The link object against the simulator: bytes, reads, flush, the sleep, speeds, connecting and failures.
#include <time.h>

#include <QElapsedTimer>
#include <QTcpServer>
#include <QThread>
#include <sys/socket.h>
#include <netinet/in.h>
#include <arpa/inet.h>
#include <unistd.h>

#include "link/LinkState.h"
#include "LinkFixture.h"
#include "platform/Waits.h"

namespace {

double threadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// Waits (sleeping, no events) until the link holds count bytes or timeoutMs passes.
void sleepUntilAvailable(DataIO& link, int count, int timeoutMs) {
  QElapsedTimer t;
  t.start();
  while (link.BytesAvailable() < count && t.elapsed() < timeoutMs) sleepWithoutEvents(5);
}

// A listener whose accept queue is full: further connection attempts get no answer at all.
class DeafListener {
 public:
  DeafListener() {
    m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(m_fd, 0);
    socklen_t len = sizeof a;
    ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
    m_port = ntohs(a.sin_port);
    // Fill the queue; these connections complete and are never accepted.
    for (auto& filler : m_fillers) {
      filler.connectToHost(QHostAddress::LocalHost, m_port);
      filler.waitForConnected(100);
    }
  }
  ~DeafListener() { ::close(m_fd); }
  quint16 port() const { return m_port; }

 private:
  int m_fd = -1;
  quint16 m_port = 0;
  QTcpSocket m_fillers[2];
};

}  // namespace

TEST(RateCodes, StandForTheSevenSpeedsOnly) {
  const std::pair<int, int> codes[] = {{6, 4800},   {8, 9600},    {10, 19200}, {12, 38400},
                                       {13, 57600}, {14, 115200}, {15, 230400}};
  for (auto [code, bps] : codes) {
    EXPECT_EQ(bitsPerSecondOfRateCode(code), bps);
    EXPECT_EQ(rateCodeOfBitsPerSecond(bps), code);
  }
  for (int code : {0, 7, 9, 11, 16}) EXPECT_EQ(bitsPerSecondOfRateCode(code), 0) << code;
  EXPECT_EQ(rateCodeOfBitsPerSecond(2400), 0);
}

class DataIOTest : public LinkFixture {};

TEST_F(DataIOTest, MovesRawBytesBothWaysOnBothMedia) {
  for (bool networked : {false, true}) {
    SCOPED_TRACE(networked ? "network" : "serial");
    if (networked)
      openNetwork();
    else
      openSerial(38400);
    sim.clearLog();
    answer("zz", "^ZZ\xfe\x01;");
    link->Write(QString::fromLatin1("^zz\xff;"));
    sleepUntilAvailable(*link, 6, 1000);
    EXPECT_EQ(sim.receivedBytes(), QByteArray("^zz\xff;"));
    // One character per byte without an encoding; the same bytes as UTF-8 are not text.
    EXPECT_EQ(link->LookAhead(), QString::fromLatin1("^ZZ\xfe\x01;"));
    EXPECT_EQ(link->LookAhead(), link->LookAhead(DataIO::NoEncoding));
    EXPECT_TRUE(link->LookAhead(DataIO::Utf8).contains(QChar::ReplacementCharacter));
    EXPECT_EQ(link->BytesAvailable(), 6);
    EXPECT_EQ(link->Read(3), "^ZZ");
    EXPECT_EQ(link->ReadAll(), QString::fromLatin1("\xfe\x01;"));
    EXPECT_EQ(link->ReadAll(), QString());
    EXPECT_EQ(link->BytesAvailable(), 0);
  }
}

TEST_F(DataIOTest, SleepPullsTheReplyInWithoutRaisingTheReceiveSignals) {
  for (bool networked : {false, true}) {
    SCOPED_TRACE(networked ? "network" : "serial");
    if (networked)
      openNetwork();
    else
      openSerial(115200);
    int raised = 0;
    QObject::connect(&serial, &QIODevice::readyRead, [&] { ++raised; });
    QObject::connect(&socket, &QIODevice::readyRead, [&] { ++raised; });
    link->Write("^I;");
    sleepUntilAvailable(*link, 9, 1500);
    EXPECT_EQ(link->ReadAll(), "^QLX3742;");
    EXPECT_EQ(raised, 0);
    QObject::disconnect(&serial, &QIODevice::readyRead, nullptr, nullptr);
    QObject::disconnect(&socket, &QIODevice::readyRead, nullptr, nullptr);
  }
}

TEST_F(DataIOTest, FlushDiscardsWhatArrivedAndEmptiesTheOperateBuffer) {
  for (bool networked : {false, true}) {
    SCOPED_TRACE(networked ? "network" : "serial");
    if (networked)
      openNetwork();
    else
      openSerial(115200);
    // A reply still held by the system (not yet pulled in) is discarded too.
    writeAndSettle("^I;^rv;");
    operateBuffer = "^DS partial";
    link->Flush();
    EXPECT_TRUE(operateBuffer.isEmpty());
    sleepWithoutEvents(50);
    EXPECT_EQ(link->ReadAll(), QString());
    // With nothing waiting, the buffer is still emptied.
    operateBuffer = "^AN";
    link->Flush();
    EXPECT_TRUE(operateBuffer.isEmpty());
  }
}

TEST_F(DataIOTest, BaudTakesEffectOnlyThroughResetOrOpen) {
  openSerial(38400);
  EXPECT_EQ(sim.programLineSpeed(), 38400);
  link->Baud = 14;
  EXPECT_EQ(sim.programLineSpeed(), 38400);
  link->Reset();
  EXPECT_EQ(sim.programLineSpeed(), 115200);
  link->Baud = 6;
  link->Close();
  ASSERT_TRUE(link->Open());
  EXPECT_EQ(sim.programLineSpeed(), 4800);
}

TEST_F(DataIOTest, XmitWaitReturnsOnceEveryByteHasLeft) {
  openSerial(230400);
  const QString block(20000, u'x');
  link->Write(block);
  link->XmitWait();
  // No events run from here on: the bytes can only have left through the wait.
  QElapsedTimer clock;
  clock.start();
  while (sim.receivedBytes().size() < block.size() && clock.elapsed() < 5000) QThread::msleep(5);
  EXPECT_EQ(sim.receivedBytes().size(), block.size());
}

TEST_F(DataIOTest, NetworkWritesNothingWhileNotConnectedAndIgnoresSerialOperations) {
  ASSERT_TRUE(sim.startTcp());
  Globals::m_Networked = true;
  link->Write("^I;");
  link->XmitWait();
  link->Reset();
  EXPECT_EQ(link->ReadAll(), QString());
  EXPECT_EQ(link->BytesAvailable(), 0);
  EXPECT_FALSE(serial.isOpen());

  // A dropped connection: writes are skipped the same way until the next Open.
  openNetwork();
  sim.hangUp(SimTransport::Tcp);
  EXPECT_TRUE(socket.waitForDisconnected(1000) || socket.state() == QAbstractSocket::UnconnectedState);
  link->Write("^I;");
  ASSERT_TRUE(link->Open());
  link->Write("^I;");
  EXPECT_TRUE(sim.waitForReceived(3, 1000));
  // Only the last write arrived, and nothing of the two before it came ahead of it.
  EXPECT_EQ(sim.receivedBytes(), "^I;");
}

TEST_F(DataIOTest, NetworkOpenReportsEveryFailureAndNeverWrapsThePort) {
  ASSERT_TRUE(sim.startTcp());
  Globals::m_Networked = true;
  struct Case {
    const char* name;
    QString ip;
    qint64 port;
    bool socketErrorLine;
  };
  const quint16 refused = refusedTcpPort();
  const Case cases[] = {
      {"refused", "127.0.0.1", refused, true},
      // 65536 + the simulator's port would land on the simulator if it were wrapped.
      {"port above range", "127.0.0.1", 65536 + sim.tcpPort(), false},
      {"port 0", "127.0.0.1", 0, false},
      {"three parts", "127.0.0.1.5", sim.tcpPort(), false},
      {"part above 255", "127.0.0.300", sim.tcpPort(), false},
      {"empty address", "", sim.tcpPort(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.clear();
    Globals::m_IP = c.ip;
    Globals::m_PortNum = c.port;
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(link->Open());
    EXPECT_LT(t.elapsed(), 119 * 1000 / 60) << "ends at the failure, not at the time-out";
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].first, LinkMessageKind::Notice);
    const QString first = "Server not found on " + c.ip + ":" + QString::number(c.port);
    if (c.socketErrorLine) {
      EXPECT_NE(link->socketErrorCode(), 0);
      EXPECT_EQ(messages[0].second, first + "\nSocket Error: " + QString::number(link->socketErrorCode()));
    } else {
      EXPECT_EQ(messages[0].second, first);
    }
    EXPECT_FALSE(sim.isTcpConnected());
  }

  // Blanks around the numbers and leading zeros still name the address.
  messages.clear();
  Globals::m_IP = "127.0. 0.001";
  Globals::m_PortNum = sim.tcpPort();
  EXPECT_TRUE(link->Open());
  EXPECT_EQ(link->socketErrorCode(), 0);
  EXPECT_TRUE(messages.isEmpty());
  // Opening again while connected starts a fresh connection.
  EXPECT_TRUE(link->Open());
  link->Write("^I;");
  EXPECT_TRUE(sim.waitForReceived(3, 1000));
}

TEST_F(DataIOTest, NetworkOpenGivesUpAfterTwoSecondsWithoutAnAnswer) {
  DeafListener deaf;
  Globals::m_Networked = true;
  Globals::m_IP = "127.0.0.1";
  Globals::m_PortNum = deaf.port();
  QElapsedTimer t;
  t.start();
  EXPECT_FALSE(link->Open());
  EXPECT_GE(t.elapsed(), 1900);
  EXPECT_LT(t.elapsed(), 3500);
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0].second, "Server not found on 127.0.0.1:" + QString::number(deaf.port()));
}

TEST_F(DataIOTest, SerialOpenFailsOnABusyOrMissingPort) {
  ASSERT_TRUE(sim.startPty());
  QSerialPort holder;
  holder.setPortName(sim.ptyPath());
  ASSERT_TRUE(holder.open(QIODevice::ReadWrite));
  link->SerialPort = sim.ptyPath();
  link->Baud = 12;
  EXPECT_FALSE(link->Open());
  holder.close();
  EXPECT_TRUE(link->Open());

  link->Close();
  link->SerialPort = "/dev/qlx-no-such-port";
  EXPECT_FALSE(link->Open());
  link->SerialPort.clear();
  EXPECT_FALSE(link->Open());
  // A closed port reads nothing and swallows writes.
  link->Write("^I;");
  EXPECT_EQ(link->ReadAll(), QString());
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(DataIOTest, APortWhosePeerVanishesIsClosedAndDoesNotSpin) {
  openSerial(38400);
  // Noticed while events run ...
  sim.hangUp(SimTransport::Pty);
  QElapsedTimer clock;
  clock.start();
  while (serial.isOpen() && clock.elapsed() < 5000) runEventsFor(5);
  EXPECT_FALSE(serial.isOpen());
  const double cpu = threadCpuMs();
  runEventsFor(300);
  EXPECT_LT(threadCpuMs() - cpu, 100.0);

  // ... and while the link sleeps.
  ASSERT_TRUE(sim.restorePty());
  link->SerialPort = sim.ptyPath();
  ASSERT_TRUE(link->Open());
  sim.hangUp(SimTransport::Pty);
  const double cpu2 = threadCpuMs();
  sleepWithoutEvents(300);
  EXPECT_FALSE(serial.isOpen());
  EXPECT_LT(threadCpuMs() - cpu2, 100.0);
  EXPECT_EQ(link->ReadAll(), QString());
}
