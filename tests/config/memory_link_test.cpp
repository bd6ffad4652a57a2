// The configuration-memory commands and the amplifier reset over the link, against the simulator's memory and its faults.
#include <QElapsedTimer>
#include <atomic>

#include "core/Globals.h"
#include "config/SaveRestoreConfig.h"
#include "link/LinkFixture.h"
#include "sim/ConfigMemory.h"
#include "config/ConfigState.h"
#include "link/LinkState.h"

using namespace SaveRestoreConfig;

// Tests that look at the order of what was sent use commands(); those that look for the probe or
// for a missing command search the raw received bytes.
class MemoryLinkTest : public LinkFixture {
 protected:
  SimConfigMemory& memory() { return sim.configMemory(); }
  // The commands the simulator received, split at each ";".
  QList<QByteArray> commands() const {
    // The split removes each semicolon, so it is put back. Empty parts are dropped, which means
    // that a probe of bare semicolons does not show up in this list.
    QList<QByteArray> out;
    for (const QByteArray& part : sim.receivedBytes().split(';'))
      if (!part.isEmpty()) out.append(part + ';');
    return out;
  }
};

TEST_F(MemoryLinkTest, ReadsAnswerFromTheMemoryInEitherCase) {
  openNetwork();
  const QString request = FormatERCommand(0x100, 64);
  const QString reply = SendCommandGetResponse(request);
  // 3 characters of command, 8 address digits, 2 count digits, 128 data digits, 2 check digits and
  // the semicolon make 144.
  ASSERT_EQ(reply.size(), 144);
  EXPECT_TRUE(reply.startsWith(QStringLiteral("^er0000010040")));
  QByteArray data;
  ASSERT_TRUE(IsReadReplyValid(request, 64, reply, ReplyEcho::Address, &data));
  EXPECT_EQ(data, memory().read(0x100, 64));
  EXPECT_EQ(data, SimConfigMemory::pattern().mid(0x100, 64));

  memory().setLowerCaseDigits(true);
  memory().setUpperCaseEcho(true);
  const QString lower = SendCommandGetResponse(request);
  EXPECT_TRUE(lower.startsWith(QStringLiteral("^ER")));
  // Skipping the three command characters leaves just the digits to compare, as the echo is set to
  // upper case while the digits are in lower case.
  EXPECT_EQ(lower.mid(3), reply.mid(3).toLower());
  EXPECT_TRUE(IsReadReplyValid(request, 64, lower));
}

TEST_F(MemoryLinkTest, EachReadFaultMakesTheReplyFailItsCheck) {
  openNetwork();
  const QString request = FormatERCommand(0x40, 64);
  // The length tells the faults apart: three replies keep the full 144 characters, so the length
  // check cannot catch them and the content has to fail.
  struct Case {
    SimReadFault fault;
    int length;
  };
  const Case cases[] = {{SimReadFault::NoReply, 0},         {SimReadFault::OneShort, 143},
                        {SimReadFault::OneLong, 145},       {SimReadFault::WrongCheckByte, 144},
                        {SimReadFault::ForeignAddress, 144}, {SimReadFault::NonHexPair, 144}};
  for (const Case& c : cases) {
    memory().setFaults({.read = c.fault, .readFaultAddress = 0x40});
    const QString reply = SendCommandGetResponse(request);
    EXPECT_EQ(reply.size(), c.length) << int(c.fault);
    EXPECT_FALSE(IsReadReplyValid(request, 64, reply)) << int(c.fault);
    // Only the chosen address misbehaves.
    EXPECT_TRUE(IsReadReplyValid(FormatERCommand(0x80, 64), 64, SendCommandGetResponse(FormatERCommand(0x80, 64))));
  }
}

TEST_F(MemoryLinkTest, WritesAreCheckedStoredAndAnswered) {
  openNetwork();
  QByteArray data(64, '\0');
  // The bytes run from 0xC0 to 0xFF, so each has its top bit set.
  for (int i = 0; i < 64; ++i) data[i] = char(0xC0 + i);
  const QString reply = SendCommandGetResponse(FormatEWCommand(0x1000, 64, data));
  EXPECT_TRUE(reply.endsWith(u';'));
  EXPECT_EQ(memory().read(0x1000, 64), data);
  EXPECT_EQ(memory().writtenAddresses(), QList<quint32>{0x1000});

  // A check byte off by one: nothing stored, nothing answered.
  QString bad = FormatEWCommand(0x2000, 64, data);
  // The last character is the semicolon, so the one before it is the low digit of the check byte.
  // Here 0x20 + 0x40 and the data's 0xE0 leave 0x40, the check byte is C0, and it becomes C1.
  bad[bad.size() - 2] = bad[bad.size() - 2] == u'0' ? u'1' : u'0';
  EXPECT_EQ(SendCommandGetResponse(bad), QString());
  // The count shows that the request arrived and was refused, which an empty reply alone does not
  // prove.
  EXPECT_EQ(memory().rejectedWrites(), 1);
  EXPECT_EQ(memory().read(0x2000, 64), SimConfigMemory::pattern().mid(0x2000, 64));

  memory().setFaults({.writesUnansweredFrom = 0x3000});
  // The block at 0x2FC0 ends at 0x2FFF, so it is the last one below the limit and must still be
  // answered.
  EXPECT_FALSE(SendCommandGetResponse(FormatEWCommand(0x2FC0, 64, data)).isEmpty());
  EXPECT_TRUE(SendCommandGetResponse(FormatEWCommand(0x3000, 64, data)).isEmpty());
  EXPECT_EQ(memory().read(0x3000, 64), SimConfigMemory::pattern().mid(0x3000, 64));
}

TEST_F(MemoryLinkTest, ConfigFlushIsCountedUnansweredAndCallsTheHook) {
  openNetwork();
  // The counter is atomic so that the hook may run on another thread than the test.
  std::atomic<int> hooked{0};
  memory().setConfigFlushHook([&] { ++hooked; });
  // An empty reply is the normal outcome here, so the count and the hook have to prove that the
  // command arrived.
  EXPECT_EQ(SendCommandGetResponse(QStringLiteral("^cf;")), QString());
  EXPECT_EQ(memory().configFlushes(), 1);
  EXPECT_EQ(hooked.load(), 1);
}

TEST_F(MemoryLinkTest, ResetOverTheSerialLinkPowersOffFindsTheAmplifierAndPowersOn) {
  openSerial(38400);
  Globals::m_FirmwareStatus = QStringLiteral("Main");
  // Clearing the log removes what opening the link sent; otherwise the first command would not be
  // the power-off.
  sim.clearLog();
  EXPECT_TRUE(ResetMcu());
  const QList<QByteArray> sent = commands();
  ASSERT_GE(sent.size(), 4);
  EXPECT_EQ(sent.first(), "^on0;");
  const qsizetype ident = sent.indexOf("^I;");
  const qsizetype on = sent.indexOf("^on1;");
  // A missing command gives -1 and a leading one 0, so this demands that the identification comes
  // after the power-off.
  ASSERT_GT(ident, 0);
  // Nothing but empty parts may stand between the identification and the power-on: the amplifier
  // must have been found just before it is switched on.
  EXPECT_EQ(on, ident + 1);
  // The probe ran between them, and the refresh after: its identification, revision and serial number.
  EXPECT_TRUE(sim.receivedBytes().indexOf(";;;") > sim.receivedBytes().indexOf("^on0;"));
  EXPECT_TRUE(sent.mid(on).contains("^sn;"));
  EXPECT_EQ(memory().powerOns(), 1);
  EXPECT_TRUE(sim.state().panel.powerOn);
  EXPECT_EQ(Globals::m_FirmwareStatus, QStringLiteral("Main"));
  EXPECT_EQ(Globals::m_dwBaudRate, 38400);
}

// The identification of the re-synchronisation after the power-on comes garbled: it is asked
// again, and the reset ends with the amplifier found.
TEST_F(MemoryLinkTest, ResetAsksAgainWhenTheIdentificationAfterPowerOnIsGarbled) {
  openNetwork();
  // The handler below is added after openNetwork(), so its count starts with the identifications
  // that ResetMcu() asks for.
  Globals::m_FirmwareStatus = QStringLiteral("Main");
  // The check before the power-on is answered; the first one after it is spoilt.
  auto calls = std::make_shared<std::atomic<int>>(0);
  // The lambda holds its own share of the counter, so the counter lives as long as the handler
  // does, even past the end of this test body.
  sim.addCommand(
      SimMode::MainFirmware, "I",
      [calls](SimContext&, const QByteArray&) -> std::optional<QByteArray> {
        // The incremented value is compared, so calls 1 and 3 get the sound answer and call 2 the
        // one with a lower-case x.
        return ++*calls == 2 ? QByteArray("^QLx3742;") : QByteArray("^QLX3742;");
      },
      Qt::CaseSensitive);
  sim.clearLog();
  EXPECT_TRUE(ResetMcu());
  const QList<QByteArray> sent = commands();
  const qsizetype on = sent.indexOf("^on1;");
  ASSERT_GT(on, 0);
  // The whole list is compared, so one repeat of the identification is allowed and no other
  // command may slip in.
  EXPECT_EQ(sent.mid(on), (QList<QByteArray>{"^on1;", "^I;", "^I;", "^rv;", "^sn;"}));
  EXPECT_EQ(calls->load(), 3);
  EXPECT_EQ(Globals::m_FirmwareStatus, QStringLiteral("Main"));
}

// ResetMcu() needs an answer between power-off and power-on; without one it returns false and
// leaves the power-on unsent.
TEST_F(MemoryLinkTest, ResetOfAnAmplifierSilentAfterPowerOffSendsNoPowerOn) {
  openSerial(38400);
  memory().setFaults({.silentAfterPowerOffMs = -1});
  sim.clearLog();
  EXPECT_FALSE(ResetMcu());
  EXPECT_FALSE(sim.receivedBytes().contains("^on1;"));
  EXPECT_EQ(memory().powerOns(), 0);
  EXPECT_FALSE(Globals::m_FirmwareStatus.compare(QStringLiteral("Main"), Qt::CaseInsensitive) == 0);
}

TEST_F(MemoryLinkTest, ResetOverTcpReconnectsAlsoWhenTheAmplifierDroppedTheConnection) {
  // The first pass keeps the connection and the second has the simulator drop it; both must end
  // alike.
  for (bool drop : {false, true}) {
    openNetwork();
    Globals::m_FirmwareStatus = QStringLiteral("Main");
    memory().setFaults({.dropTcpAfterPowerOn = drop});
    sim.clearLog();
    EXPECT_TRUE(ResetMcu()) << drop;
    const QList<QByteArray> sent = commands();
    const qsizetype on = sent.indexOf("^on1;");
    ASSERT_GT(on, 0) << drop;
    // The serial number request follows the power-on, so the refresh reached the simulator after
    // any reconnection.
    EXPECT_TRUE(sent.mid(on).contains("^sn;")) << drop;
    EXPECT_TRUE(link->isUp()) << drop;
    // A drop that the reset caused and repaired itself must not be reported to the user.
    EXPECT_TRUE(messages.isEmpty()) << drop;
  }
}

TEST_F(MemoryLinkTest, ResetOverTcpWhoseReconnectionIsRefusedEndsWithTheLinksMessage) {
  openNetwork();
  Globals::m_FirmwareStatus = QStringLiteral("Main");
  // The open connection is not affected by the new port number, so power-off and power-on still
  // reach the simulator. Just the reconnection uses the new port and is refused.
  Globals::m_PortNum = refusedTcpPort();
  sim.clearLog();
  EXPECT_FALSE(ResetMcu());
  EXPECT_TRUE(sim.receivedBytes().contains("^on1;"));
  EXPECT_FALSE(sim.receivedBytes().contains("^sn;"));
  // The assertion stops the test here if the list is empty, as the next line reads its first
  // entry.
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].second.startsWith(QStringLiteral("Server not found on 127.0.0.1:")));
}
