// The amplifier simulator against real Qt ports: the speed rule, the replies, the log, pacing, faults.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSerialPort>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include "SimTcpClient.h"
#include "sim/AmpSimulator.h"
#include "sim/FrontPanel.h"

namespace {

// Everything that arrives within ms, with the number of reads it took.
QByteArray readFor(QIODevice& dev, int ms, int* reads = nullptr) {
  // Meant for proving silence as well as for collecting: it listens for the full time unless a
  // wait fails earlier.
  QElapsedTimer t;
  t.start();
  // Bytes already buffered are taken first, because waitForReadyRead waits for new ones.
  QByteArray got = dev.readAll();
  int n = got.isEmpty() ? 0 : 1;
  while (t.elapsed() < ms) {
    // At least 1 ms is passed: the clock may move past ms after the loop's test, and a wait of -1
    // would have no time limit.
    if (!dev.waitForReadyRead(int(std::max<qint64>(1, ms - t.elapsed())))) break;
    got += dev.readAll();
    ++n;
  }
  if (reads) *reads = n;
  return got;
}

// Reads until size bytes have come or timeoutMs has passed.
QByteArray readBytes(QIODevice& dev, qsizetype size, int timeoutMs, int* reads = nullptr) {
  QElapsedTimer t;
  t.start();
  // Returns as soon as size is reached, so it suits replies of known length. The result can be
  // longer, as readAll takes whatever is there, or shorter after the timeout; the hang-up test
  // asks for 9 bytes and expects 4.
  QByteArray got = dev.readAll();
  int n = got.isEmpty() ? 0 : 1;
  while (got.size() < size && t.elapsed() < timeoutMs) {
    // Short waits of 5 ms keep the total time bound in force between arrivals.
    if (dev.waitForReadyRead(5)) {
      got += dev.readAll();
      ++n;
    }
  }
  if (reads) *reads = n;
  return got;
}

void openPort(QSerialPort& port, const QString& path, int baud) {
  port.setPortName(path);
  // ASSERT needs a function returning void, and its failure leaves this helper, not the calling
  // test.
  ASSERT_TRUE(port.open(QIODevice::ReadWrite)) << port.errorString().toStdString();
  ASSERT_TRUE(port.setBaudRate(baud));
}

void send(QIODevice& dev, const QByteArray& bytes) {
  // write may just put the bytes in a buffer; the wait below pushes them out without a running
  // event loop.
  dev.write(bytes);
  if (auto* port = qobject_cast<QSerialPort*>(&dev)) port->waitForBytesWritten(200);
  if (auto* socket = qobject_cast<QTcpSocket*>(&dev)) socket->waitForBytesWritten(200);
}

using SimulatorTcp = SimTcpClient;

}  // namespace

TEST(SimulatorPty, AnswersOnlyAtItsOwnSpeedAndLogsTheSpeedOfEachWrite) {
  AmpSimulator sim;
  sim.setSpeedRule(true);
  sim.setBaudRate(19200);
  ASSERT_TRUE(sim.startPty());
  QSerialPort port;
  openPort(port, sim.ptyPath(), 9600);

  send(port, "^I;");
  // The bytes must have arrived before the silence is measured, or a slow delivery would look like
  // a refused speed.
  ASSERT_TRUE(sim.waitForReceived(3, 1000));
  EXPECT_EQ(readFor(port, 150), QByteArray());
  // Without the speed rule the same write is understood.
  sim.setSpeedRule(false);
  send(port, "^I;");
  EXPECT_EQ(readBytes(port, 9, 1000), QByteArray("^QLX3742;"));
  sim.setSpeedRule(true);
  // The log starts again here, so the three writes counted below are this one, the next ^I; and
  // the pair sent after reopening.
  sim.clearLog();
  send(port, "^I;");
  ASSERT_TRUE(sim.waitForReceived(3, 1000));
  EXPECT_EQ(readFor(port, 150), QByteArray());

  ASSERT_TRUE(port.setBaudRate(19200));
  EXPECT_EQ(sim.programLineSpeed(), 19200);
  send(port, "^I;");
  EXPECT_EQ(readBytes(port, 9, 1000), QByteArray("^QLX3742;"));

  // Closing and reopening the slave neither hangs the simulator up nor loses its answers.
  port.close();
  openPort(port, sim.ptyPath(), 19200);
  send(port, "^rv;^sn;");
  // Two replies of 9 bytes each.
  EXPECT_EQ(readBytes(port, 18, 1000), QByteArray("^RV01.25;^SN01234;"));

  const QList<SimWrite> writes = sim.writes();
  // ^rv;^sn; went out in one write and is one entry, though it holds two commands.
  ASSERT_EQ(writes.size(), 3);
  EXPECT_EQ(writes[0].bytes, "^I;");
  EXPECT_EQ(writes[0].baud, 9600);
  EXPECT_EQ(writes[1].bytes, "^I;");
  EXPECT_EQ(writes[1].baud, 19200);
  EXPECT_EQ(writes[2].bytes, "^rv;^sn;");
  EXPECT_EQ(writes[0].transport, SimTransport::Pty);
  EXPECT_LE(writes[0].ms, writes[1].ms);
  // readFor listened for 150 ms between these two writes, so their time stamps are at least that
  // far apart.
  EXPECT_GE(writes[1].ms - writes[0].ms, 150.0);
  EXPECT_EQ(sim.receivedBytes(), "^I;^I;^rv;^sn;");
  // The ^I; at 9600 is in the received log but has no answer here: it arrived, yet was not
  // understood.
  EXPECT_EQ(sim.sentBytes(), "^QLX3742;^RV01.25;^SN01234;");

  sim.clearLog();
  EXPECT_TRUE(sim.writes().isEmpty());
  EXPECT_TRUE(sim.receivedBytes().isEmpty());
}

// A reply that arrives while the program's side is at another speed comes as wrong bytes, as a
// real UART reads it: as many bytes, none of them a reply's framing; with the rule off, the reply.
TEST(SimulatorPty, GarblesRepliesThatArriveWhileTheProgramIsAtAnotherSpeed) {
  for (bool rule : {true, false}) {
    SCOPED_TRACE(rule ? "speed rule on" : "speed rule off");
    AmpSimulator sim;
    sim.setSpeedRule(rule);
    sim.setBaudRate(19200);
    // The delay leaves time to change the speed between the command's arrival and the reply's
    // departure.
    sim.setReplyDelay(100);
    ASSERT_TRUE(sim.startPty());
    QSerialPort port;
    openPort(port, sim.ptyPath(), 19200);
    send(port, "^rv;");
    // Changing the speed before the command is in could make the amplifier miss the command
    // itself, and there would be no reply to garble.
    ASSERT_TRUE(sim.waitForReceived(4, 1000));
    ASSERT_TRUE(port.setBaudRate(9600));
    const QByteArray got = readBytes(port, 9, 1000);
    if (rule) {
      EXPECT_EQ(got.size(), 9);
      EXPECT_FALSE(got.contains(';')) << got.toHex().constData();
      EXPECT_FALSE(got.contains('^')) << got.toHex().constData();
    } else {
      EXPECT_EQ(got, "^RV01.25;");
    }
    // The amplifier did send its reply; the line spoilt it.
    EXPECT_EQ(sim.sentBytes(), "^RV01.25;");
  }
}

TEST(SimulatorPty, PacesBothDirectionsAtLineRate) {
  AmpSimulator sim;
  sim.setBaudRate(9600);  // 1.04 ms a byte
  // 1 + 98 + 1 makes 100 bytes, so the time in milliseconds is close to the byte time times a
  // hundred.
  const QByteArray longReply = "^" + QByteArray(98, 'x') + ";";
  sim.setUnknownCommandReply(longReply);
  ASSERT_TRUE(sim.startPty());
  QSerialPort port;
  openPort(port, sim.ptyPath(), 9600);

  // 100 bytes out: about 104 ms, arriving a little at a time as on a wire.
  QElapsedTimer t;
  t.start();
  send(port, "^zz;");
  int reads = 0;
  EXPECT_EQ(readBytes(port, longReply.size(), 2000, &reads), longReply);
  EXPECT_GE(t.elapsed(), 100);
  // More than one read shows that the reply trickled in rather than being held back and sent
  // whole.
  EXPECT_GE(reads, 2);

  // 100 bytes in: the command at their end is understood only once they have all come off the line.
  sim.setUnknownCommandReply({});
  // 97 bytes of filler and the 3 of ^I; make 100 again. The filler before ^ is ignored, so the one
  // reply expected is the identification.
  const QByteArray request = QByteArray(97, 'y') + "^I;";
  t.restart();
  send(port, request);
  EXPECT_EQ(readBytes(port, 9, 2000), QByteArray("^QLX3742;"));
  EXPECT_GE(t.elapsed(), 100);
}

TEST(SimulatorPty, HangUpGivesTheProgramAnErrorAndANewPairServesAgain) {
  QTemporaryDir dir;
  const QString link = dir.filePath("amp");
  AmpSimulator sim;
  ASSERT_TRUE(sim.startPty());
  ASSERT_TRUE(sim.setPtyLink(link));
  const QString firstPath = sim.ptyPath();
  EXPECT_EQ(QFileInfo(link).symLinkTarget(), firstPath);

  QSerialPort port;
  // Opened through the link, as a program with a fixed device name would do it.
  openPort(port, link, 38400);
  send(port, "^I;");
  EXPECT_EQ(readBytes(port, 9, 1000), QByteArray("^QLX3742;"));

  sim.hangUp(SimTransport::Pty);
  EXPECT_TRUE(sim.ptyPath().isEmpty());
  // The result does not matter: the wait lets the port look at the device and notice the hang-up,
  // which sets its error.
  port.waitForReadyRead(500);
  EXPECT_TRUE(port.error() == QSerialPort::ResourceError || port.error() == QSerialPort::ReadError)
      << port.error();
  port.close();

  ASSERT_TRUE(sim.restorePty());
  // The new pair may have another path, so the link must have been moved to it before the port is
  // opened by the same name.
  EXPECT_EQ(QFileInfo(link).symLinkTarget(), sim.ptyPath());
  openPort(port, link, 38400);
  send(port, "^I;");
  EXPECT_EQ(readBytes(port, 9, 1000), QByteArray("^QLX3742;"));
}

TEST_F(SimulatorTcp, AnswersTheStartingCommands) {
  struct Case {
    SimMode mode;
    QByteArray request;
    QByteArray reply;
  };
  const Case cases[] = {
      {SimMode::MainFirmware, "^I;", "^QLX3742;"},
      {SimMode::BootLoader, "^I;", "^qlx3742;"},
      {SimMode::MainFirmware, "^i;", ""},  // the identification's case matters
      {SimMode::MainFirmware, "^rv;", "^RV01.25;"},
      {SimMode::MainFirmware, "^RV;", "^RV01.25;"},
      {SimMode::MainFirmware, "^Sn;", "^SN01234;"},
      {SimMode::MainFirmware, "^rv;^sn;^I;", "^RV01.25;^SN01234;^QLX3742;"},
      {SimMode::MainFirmware, ";;;", ";"},
      {SimMode::BootLoader, ";;;", ";"},
      {SimMode::MainFirmware, "^zz;", ""},
      {SimMode::MainFirmware, "^rv5;", ""},
      {SimMode::MainFirmware, "I;", ""},
      {SimMode::MainFirmware, "noise^I;", "^QLX3742;"},
      {SimMode::BootLoader, "^rv;", ""},
  };
  for (const Case& c : cases) {
    // The cases share one connection, so the mode is set for each of them and not inherited from
    // the row before.
    sim.setMode(c.mode);
    EXPECT_EQ(exchange(c.request), c.reply) << c.request.constData();
  }

  // A command split over writes is joined; configured values are reported as given.
  sim.setMode(SimMode::MainFirmware);
  sim.setRevision("02.10");
  sim.setSerialNumber("04321");
  sim.setUnknownCommandReply("?;");
  // The log has grown with the cases above, so the wait is for two bytes more than it held.
  const qsizetype had = sim.receivedBytes().size();
  send(socket, "^r");
  // Waiting here keeps the halves apart: "^r" has been taken in before "v;" is written.
  ASSERT_TRUE(sim.waitForReceived(had + 2, 1000));
  EXPECT_EQ(exchange("v;^sn;^xx;"), "^RV02.10;^SN04321;?;");
}

TEST_F(SimulatorTcp, AnswersEveryProbeButOnlyOnceABurst) {
  EXPECT_EQ(exchange(";;;"), ";");
  // A pause ends the burst, so the next three semicolons earn an answer again.
  QTest::qWait(30);
  EXPECT_EQ(exchange(";;;"), ";");

  // With false as second argument each semicolon is answered.
  sim.setEmptyCommandReply(";", false);
  EXPECT_EQ(exchange(";;;"), ";;;");
}

TEST_F(SimulatorTcp, CommandsAddedToATableMatchTheLongestMnemonic) {
  // The handler gets the text after its mnemonic. Of "crA5" the longer "cr" must take "A5"; if "c"
  // matched first, it would get "rA5".
  sim.addCommand(SimMode::MainFirmware, "c", [](SimContext&, const QByteArray& v) -> std::optional<QByteArray> {
    return "^C" + v + ";";
  });
  sim.addCommand(SimMode::MainFirmware, "cr", [](SimContext&, const QByteArray& v) -> std::optional<QByteArray> {
    return "^CR" + v + ";";
  });
  // An empty array sends nothing. The mode is changed through the context, from inside the
  // handler.
  sim.addCommand(SimMode::MainFirmware, "ld", [](SimContext& ctx, const QByteArray&) -> std::optional<QByteArray> {
    ctx.state().mode = SimMode::BootLoader;
    return QByteArray();
  });
  EXPECT_EQ(exchange("^crA5;^c7;"), "^CRA5;^C7;");
  // A mode change takes effect with the next byte, even within the same write.
  EXPECT_EQ(exchange("^I;^ld;^I;"), "^QLX3742;^qlx3742;");
  EXPECT_EQ(sim.mode(), SimMode::BootLoader);
}

// A boot-ROM block: address, 512 bytes, and a checksum byte that makes it sum to sumTo.
QByteArray bootBlock(quint32 address, char fill, quint8 sumTo = 0) {
  QByteArray b;
  // The address goes highest byte first: 0x1D000200 becomes 1D 00 02 00.
  for (int shift : {24, 16, 8, 0}) b.append(char((address >> shift) & 0xFF));
  b += QByteArray(512, fill);
  quint8 sum = 0;
  for (char c : b) sum = quint8(sum + quint8(c));
  // The last byte fills the sum up to sumTo, modulo 256. 512 equal bytes add a multiple of 256, so
  // the address alone counts: 0x1D000000 sums to 1D and gets E3. A sumTo other than 0 makes a
  // block that must be refused. The whole block has 4 + 512 + 1 = 517 bytes.
  b.append(char(quint8(sumTo - sum)));
  return b;
}

TEST_F(SimulatorTcp, TheBootROMTakesSoundBlocksIntoItsFlashAndResetsToTheMainFirmware) {
  // A speed other than 38400 makes both changes visible: down on entering the boot loader and back
  // after the reset.
  sim.updateState([](AmpState& s) {
    s.baudRate = 115200;
    s.revisionAfterReset = "01.30";
  });
  EXPECT_EQ(exchange("^ld;"), "");
  EXPECT_EQ(sim.mode(), SimMode::BootLoader);
  EXPECT_EQ(sim.baudRate(), 38400);
  EXPECT_EQ(exchange("^I;"), "^qlx3742;") << "the boot loader's text commands still answer";
  EXPECT_EQ(exchange("P"), "N") << "no erase before the unlock";
  EXPECT_EQ(exchange("U"), "A");
  EXPECT_EQ(exchange("P"), "A");
  // Erasing sets the 0x80000 bytes to FF, against which the written block is checked below.
  EXPECT_EQ(sim.state().flash, QByteArray(0x80000, '\xFF'));
  EXPECT_EQ(exchange("\x1D"), "N") << "no block before the download is open";
  EXPECT_EQ(exchange("D"), "D");

  // The second block of the flash is written first, so its place must come from the address and
  // not from a running position.
  EXPECT_EQ(exchange(bootBlock(0x1D000200, 'x')), "A");
  EXPECT_EQ(exchange(bootBlock(0x1D000000, 'y', 1)), "N") << "a block that does not sum to 0";
  // The flash starts at 0x1D000000 and is 0x80000 long, so this is the first address past its end.
  EXPECT_EQ(exchange(bootBlock(0x1D080000, 'z')), "N") << "beyond the flash";
  EXPECT_EQ(exchange("\xAA"), "N") << "a fill byte at a block boundary";
  // 300 and 216 bytes make 516, one short of a block, so nothing is answered until the next byte
  // completes it.
  EXPECT_EQ(exchange(bootBlock(0x1D000000, 'y').left(300)), "");
  EXPECT_EQ(exchange(QByteArray(216, '\xAA')), "");
  EXPECT_EQ(exchange("\xAA"), "N") << "the fill byte that completes a block";
  const AmpState written = sim.state();
  // Of the blocks sent, one was acknowledged; the refused ones left the first 0x200 bytes erased.
  EXPECT_EQ(written.blocksWritten, 1);
  EXPECT_EQ(written.flash.mid(0x200, 512), QByteArray(512, 'x'));
  EXPECT_EQ(written.flash.left(0x200), QByteArray(0x200, '\xFF'));

  // This address is no place in the flash: the block closes the download and is answered by B
  // instead of A.
  EXPECT_EQ(exchange(bootBlock(0x8FFFFFFF, '\xFF')), "B");
  EXPECT_TRUE(sim.state().downloadEnded);
  EXPECT_EQ(exchange("V;"), "V1.00;");
  // R resets without an answer; mode, speed and revision show that it happened.
  EXPECT_EQ(exchange("R"), "");
  EXPECT_EQ(sim.mode(), SimMode::MainFirmware);
  EXPECT_EQ(sim.baudRate(), 115200);
  EXPECT_EQ(exchange("^rv;"), "^RV01.30;");
}

TEST_F(SimulatorTcp, FaultsChangeTheReplies) {
  struct Case {
    const char* name;
    SimFaults faults;
    QByteArray reply;
  };
  SimFaults silent;
  silent.silent = true;
  SimFaults before;
  before.garbage = SimGarbage::Before;
  // The length is given because the bytes include a zero, at which a plain literal would end.
  before.garbageBytes = QByteArray("\xff\x00?", 3);
  SimFaults instead = before;
  instead.garbage = SimGarbage::Instead;
  SimFaults dropped;
  // Positions in the 9-byte reply ^QLX3742; where 0 is the ^ and 8 the semicolon. 99 lies beyond
  // the end and must do no harm.
  dropped.dropFromNextReply = {0, 8, 99};
  const Case cases[] = {
      {"silent", silent, ""},
      {"garbage before", before, QByteArray("\xff\x00?", 3) + "^QLX3742;"},
      {"garbage instead", instead, QByteArray("\xff\x00?", 3)},
      {"dropped bytes", dropped, "QLX3742"},
  };
  for (const Case& c : cases) {
    // setFaults replaces the whole set, so a case does not carry over the faults of the one
    // before.
    sim.setFaults(c.faults);
    EXPECT_EQ(exchange("^I;"), c.reply) << c.name;
  }
  // Dropping is one shot; the others hold until cleared.
  EXPECT_TRUE(sim.faults().dropFromNextReply.isEmpty());
  EXPECT_EQ(exchange("^I;"), "^QLX3742;");

  SimFaults random;
  random.garbage = SimGarbage::Instead;
  random.randomGarbageCount = 8;
  sim.setFaults(random);
  const QByteArray noise = exchange("^I;");
  EXPECT_EQ(noise.size(), 8);
  // Random garbage must not hold a semicolon, or a reader could take part of it for a finished
  // reply.
  EXPECT_FALSE(noise.contains(';'));

  // Silence still logs what came in, and a bounded wait ends at its bound.
  sim.clearFaults();
  sim.setSilent(true);
  sim.clearLog();
  EXPECT_EQ(exchange("^rv;"), QByteArray());
  EXPECT_EQ(sim.receivedBytes(), "^rv;");
  QElapsedTimer t;
  t.start();
  // This text was not sent, so the wait must give up by itself; 55 instead of 60 ms allows for
  // timer rounding.
  EXPECT_FALSE(sim.waitForText("^sn;", 60));
  EXPECT_GE(t.elapsed(), 55);

  sim.setSilent(false);
  sim.setReplyDelay(150);
  t.restart();
  send(socket, "^I;");
  EXPECT_EQ(readBytes(socket, 9, 2000), QByteArray("^QLX3742;"));
  EXPECT_GE(t.elapsed(), 145);
}

TEST_F(SimulatorTcp, HangsUpInTheMiddleOfAnExchange) {
  sim.hangUpAfterReceived(2);
  send(socket, "^I;");
  // The state is asked first because waitForDisconnected returns false on a socket that has
  // already closed.
  EXPECT_TRUE(socket.state() == QAbstractSocket::UnconnectedState || socket.waitForDisconnected(1000));
  // The semicolon after the second byte is not logged, so the command was not completed and
  // nothing was sent.
  EXPECT_EQ(sim.receivedBytes(), "^I");
  EXPECT_EQ(sim.sentBytes(), QByteArray());
  EXPECT_FALSE(sim.isTcpConnected());

  // The listener stays: the program may connect again.
  connectSocket();
  EXPECT_EQ(exchange("^I;"), "^QLX3742;");

  // In the middle of a reply: the program gets its first bytes, then the connection ends.
  sim.hangUpAfterSent(4);
  send(socket, "^I;^rv;");
  EXPECT_EQ(readBytes(socket, 9, 1000), QByteArray("^QLX"));
  EXPECT_TRUE(socket.state() == QAbstractSocket::UnconnectedState || socket.waitForDisconnected(1000));
  EXPECT_EQ(sim.sentBytes().right(4), "^QLX");
  // -1 means not armed. The fault fires once, so a new connection would not be cut again.
  EXPECT_EQ(sim.faults().hangUpAfterSent, -1);
}

// The faults that wait for the amplifier's own milestones: the Nth answered poll batch, the
// Nth acknowledged firmware block. The answer leaves whole, then the line is gone.
TEST_F(SimulatorTcp, HangsUpOnceTheNthBatchOrBlockIsAnswered) {
  const QByteArray display = "^DS" + frontPanelDisplay(sim.state().panel) + ";";
  sim.hangUpAfterBatches(2);
  EXPECT_EQ(exchange("^an;^ds;"), "^AN1;" + display);
  EXPECT_EQ(exchange("^tm;"), "^TM035;") << "only the display query ends a batch";
  // Sent without exchange, whose waits are made for a connection that stays up, while this reply
  // is followed by the hang-up.
  send(socket, "^ds;");
  EXPECT_EQ(readBytes(socket, display.size(), 1000), display);
  EXPECT_TRUE(socket.state() == QAbstractSocket::UnconnectedState || socket.waitForDisconnected(1000));
  EXPECT_FALSE(sim.isTcpConnected());
  EXPECT_EQ(sim.faults().hangUpAfterBatches, -1);

  sim.setMode(SimMode::BootLoader);
  connectSocket();
  // Three one-byte commands, unlock, erase and open the download, each with its own answer.
  EXPECT_EQ(exchange("UPD"), "AAD");
  sim.hangUpAfterBlocks(2);
  QByteArray block = QByteArray::fromHex("1D000000") + QByteArray(512, '\xFF');
  // The sum of the address is 1D and 512 times FF adds 0 modulo 256, so E3 completes it to 0.
  block += char(0xE3);
  EXPECT_EQ(exchange(block), "A");
  EXPECT_TRUE(sim.isTcpConnected());
  // The address becomes 1D000200. Its sum grows by 2, so the checksum at index 516, the last byte,
  // drops from E3 to E1.
  block[2] = 0x02;
  block[516] = char(0xE1);
  send(socket, block);
  EXPECT_EQ(readBytes(socket, 1, 1000), "A");
  EXPECT_TRUE(socket.state() == QAbstractSocket::UnconnectedState || socket.waitForDisconnected(1000));
  EXPECT_EQ(sim.state().blocksWritten, 2);
}

TEST(SimulatorTcpPacing, WholeRepliesLeaveAtLineRate) {
  AmpSimulator sim;
  sim.setBaudRate(9600);
  const QByteArray longReply = "^" + QByteArray(98, 'x') + ";";
  sim.setUnknownCommandReply(longReply);
  ASSERT_TRUE(sim.startTcp());
  QTcpSocket socket;
  socket.connectToHost("127.0.0.1", sim.tcpPort());
  ASSERT_TRUE(socket.waitForConnected(2000));
  QElapsedTimer t;
  t.start();
  send(socket, "^zz;");
  int reads = 0;
  EXPECT_EQ(readBytes(socket, longReply.size(), 2000, &reads), longReply);
  EXPECT_GE(t.elapsed(), 100);
  // Over TCP the reply comes in one piece, after the time it would have taken on the line; the pty
  // test above expects several reads.
  EXPECT_EQ(reads, 1);
}

TEST(SimulatorProgram, ServesTcpAsOptionsSay) {
  QProcess sim;
  // The directory comes from QLX_BIN_DIR, or is bin below the working directory.
  sim.start(qEnvironmentVariable("QLX_BIN_DIR", "bin") + "/qlxsim",
            {"--tcp", "0", "--instant", "--revision", "02.00", "--serial", "00077"});
  ASSERT_TRUE(sim.waitForStarted(5000));
  QByteArray line;
  while (!line.contains('\n') && sim.waitForReadyRead(5000)) line += sim.readAllStandardOutput();
  ASSERT_TRUE(line.startsWith("tcp: 127.0.0.1:")) << line.constData();
  const quint16 port = quint16(line.mid(15).trimmed().toUInt());

  QTcpSocket socket;
  socket.connectToHost("127.0.0.1", port);
  ASSERT_TRUE(socket.waitForConnected(2000));
  send(socket, "^rv;^sn;");
  EXPECT_EQ(readBytes(socket, 18, 2000), QByteArray("^RV02.00;^SN00077;"));

  // terminate sends SIGTERM. Exit code 0 shows that the signal ended the event loop and did not
  // kill the process.
  sim.terminate();
  EXPECT_TRUE(sim.waitForFinished(5000));
  EXPECT_EQ(sim.exitCode(), 0);
}
