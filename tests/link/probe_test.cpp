// Identification, the speed sweep, the firmware-state probe, the revision and serial-number reads, against the simulator.
#include <QElapsedTimer>
#include <QRegularExpression>

#include "config/SaveRestoreConfig.h"
#include "link/Identification.h"
#include "link/LinkState.h"
#include "link/RadioState.h"
#include "LinkFixture.h"
#include "platform/Waits.h"

namespace {

QList<QByteArray> bytesList(std::initializer_list<const char*> items) {
  QList<QByteArray> out;
  for (const char* item : items) out.append(item);
  return out;
}

}  // namespace

class ProbeTest : public LinkFixture {};

TEST_F(ProbeTest, IdentificationComparesTheFirstEightCharactersExactly) {
  openNetwork();
  struct Case {
    const char* name;
    SimMode mode;
    QByteArray ident;
    bool result;
    const char* status;
  };
  const Case cases[] = {
      {"main firmware", SimMode::MainFirmware, "^QLX3742;", true, "Main"},
      {"main, more text", SimMode::MainFirmware, "^QLX3742 rev 1;", true, "Main"},
      {"boot loader", SimMode::BootLoader, "^qlx3742;", true, "Bootloader"},
      {"mixed case", SimMode::MainFirmware, "^QLx3742;", false, "Unknown"},
      {"no caret", SimMode::MainFirmware, "QLX3742;", false, "Unknown"},
      {"other device", SimMode::MainFirmware, "^XYZ1234;", false, "Unknown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Globals::m_FirmwareStatus = "Unknown";
    sim.setMode(c.mode);
    sim.updateState([&](AmpState& s) { s.identMain = s.identBootLoader = c.ident; });
    EXPECT_EQ(identifyQLX3742(*link), c.result);
    EXPECT_EQ(Globals::m_FirmwareStatus, c.status);
  }

  // Eight characters end the wait at once, without waiting for the ";".
  sim.setMode(SimMode::MainFirmware);
  sim.updateState([](AmpState& s) { s.identMain = "^QLX3742"; });
  QElapsedTimer t;
  t.start();
  EXPECT_TRUE(identifyQLX3742(*link));
  EXPECT_LT(t.elapsed(), 30 * 1000 / 60) << "ended by the eighth character, not by the time-out";

  // Stale text ahead of the answer: it is flushed away when it came first ...
  sim.updateState([](AmpState& s) { s.identMain = "^QLX3742;"; });
  writeAndSettle("^rv;");
  EXPECT_TRUE(identifyQLX3742(*link));
  // ... but text arriving between the flush and the answer spoils it, and the state stays.
  Globals::m_FirmwareStatus = "Main";
  sim.setGarbage(SimGarbage::Before, "^AN5;");
  EXPECT_FALSE(identifyQLX3742(*link));
  EXPECT_EQ(Globals::m_FirmwareStatus, "Main");
  sim.clearFaults();

  // Seven characters, or silence: false once more than 30 ticks have passed.
  for (const QByteArray& ident : {QByteArray("^QLX374"), QByteArray()}) {
    sim.updateState([&](AmpState& s) { s.identMain = ident; });
    t.restart();
    EXPECT_FALSE(identifyQLX3742(*link)) << ident.constData();
    EXPECT_GE(t.elapsed(), 500);
    EXPECT_LT(t.elapsed(), 1500);
  }
}

TEST_F(ProbeTest, IdentificationOverTheSerialPortHoldsItsAnswerFromTheReceiveSignals) {
  openSerial(38400);
  int raised = 0;
  QObject::connect(&serial, &QIODevice::readyRead, [&] { ++raised; });
  sim.setMode(SimMode::BootLoader);
  EXPECT_TRUE(identifyQLX3742(*link));
  EXPECT_EQ(Globals::m_FirmwareStatus, "Bootloader");
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(written(), bytesList({"^I;"}));
}

TEST_F(ProbeTest, MainFirmwareAt115200IsFoundWithoutIdentificationAndRead) {
  Globals::m_Verbose = true;
  openSerial(115200);
  sim.clearLog();
  EXPECT_TRUE(RadioState::Refresh(1));
  EXPECT_EQ(written(), bytesList({";;;", ";;;", "^rv;", "^sn;"}));
  EXPECT_EQ(writtenSpeeds(), (QList<int>{230400, 115200, 115200, 115200}));
  EXPECT_EQ(Globals::m_FirmwareStatus, "Main");
  EXPECT_EQ(Globals::m_dwBaudRate, 115200);
  EXPECT_EQ(link->Baud, 14);
  EXPECT_EQ(Globals::m_strMcuVersion, "01.25");
  EXPECT_EQ(Globals::m_dwMcuVersion, 125);
  EXPECT_EQ(Globals::m_SerialNumber, 1234);
  const QStringList lines = statusLines();
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0], "Send \"^rv;\"");
  EXPECT_TRUE(QRegularExpression(R"(^Response "\^RV01\.25;"   \d* msec$)").match(lines[1]).hasMatch()) << lines[1].toStdString();
}

TEST_F(ProbeTest, BootLoaderAt38400IsIdentifiedAfterFourTrials) {
  openSerial(38400);
  sim.setMode(SimMode::BootLoader);
  Globals::m_SerialNumber = 77;
  sim.clearLog();
  EXPECT_TRUE(RadioState::Refresh(1));
  EXPECT_TRUE(sim.waitUntilIdle(500));
  EXPECT_EQ(written(), bytesList({";;;", ";;;", ";;;", ";;;", "^I;"}));
  EXPECT_EQ(writtenSpeeds(), (QList<int>{230400, 115200, 57600, 38400, 38400}));
  EXPECT_EQ(Globals::m_FirmwareStatus, "BootLoader");
  EXPECT_EQ(Globals::m_dwBaudRate, 38400);
  EXPECT_EQ(Globals::m_strMcuVersion, "---");
  EXPECT_EQ(Globals::m_SerialNumber, 77);  // not asked outside main firmware at the first attempt
}

TEST_F(ProbeTest, ASilentAmplifierGetsEveryTrialSpeedOnceAPass) {
  openSerial(38400);
  sim.setSilent(true);
  sim.clearLog();
  Globals::m_strMcuVersion = "01.25";
  EXPECT_FALSE(RadioState::SenseStatus(1));
  EXPECT_EQ(written(), bytesList({";;;", ";;;", ";;;", ";;;", ";;;", ";;;", ";;;"}));
  EXPECT_EQ(writtenSpeeds(), (QList<int>{230400, 115200, 57600, 38400, 19200, 9600, 4800}));
  EXPECT_EQ(Globals::m_FirmwareStatus, "Unknown");
  EXPECT_EQ(Globals::m_dwBaudRate, 0);
  EXPECT_EQ(Globals::m_strMcuVersion, "---");
}

TEST_F(ProbeTest, OneTrialSpeedAnswersOnlyWithASemicolonAtItsOwnSpeed) {
  openSerial(57600);
  sim.setSpeedRule(true);
  struct Case {
    const char* name;
    int bps;
    QByteArray emptyReply;
    bool speedRule;
    bool answers;
  };
  const Case cases[] = {
      {"own speed", 57600, ";", true, true},
      {"other speed", 38400, ";", true, false},
      // The same trial answers once the amplifier hears every speed: the rule alone kept it quiet.
      {"other speed, speed rule off", 38400, ";", false, true},
      {"text without ;", 57600, "?", true, false},
      {"silence", 57600, "", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim.setSpeedRule(c.speedRule);
    sim.setEmptyCommandReply(c.emptyReply);
    // Well apart from the previous trial (the simulator takes bare ";" within 10 ms for one
    // burst and answers a burst once), so only the case itself decides.
    QThread::msleep(50);
    Globals::m_dwBaudRate = 0;
    bool found = false;
    EXPECT_EQ(RadioState::TestBaudRate(c.bps, rateCodeOfBitsPerSecond(c.bps), found), c.answers);
    EXPECT_EQ(found, c.answers);
    EXPECT_EQ(Globals::m_dwBaudRate, c.answers ? c.bps : 0);
    EXPECT_EQ(sim.programLineSpeed(), c.bps);
    sim.waitUntilIdle(500);
    link->Flush();
  }
}

// Each of the seven trial speeds, in the sweep's order, is the one found when the amplifier is at
// it: the speed reported, the speed left on the line and the trials made before it.
TEST_F(ProbeTest, TheSweepFindsEachOfTheSevenSpeeds) {
  const QList<int> sweep = {230400, 115200, 57600, 38400, 19200, 9600, 4800};
  openSerial(38400);
  sim.setSpeedRule(true);
  for (qsizetype i = 0; i < sweep.size(); ++i) {
    const int bps = sweep[i];
    SCOPED_TRACE(bps);
    sim.setBaudRate(bps);
    QThread::msleep(50);
    link->Flush();
    sim.clearLog();
    EXPECT_EQ(RadioState::SenseBaudRate(1), bps);
    EXPECT_EQ(Globals::m_dwBaudRate, bps);
    EXPECT_EQ(sim.programLineSpeed(), bps);
    EXPECT_EQ(writtenSpeeds(), sweep.first(i + 1));
    sim.waitUntilIdle(500);
  }
}

TEST_F(ProbeTest, OnTheNetworkOnlyTheIdentificationDecides) {
  openNetwork();
  struct Case {
    SimMode mode;
    QByteArray ident;
    const char* status;
  };
  const Case cases[] = {
      {SimMode::MainFirmware, "^QLX3742;", "Main"},
      {SimMode::BootLoader, "^qlx3742;", "BootLoader"},
      {SimMode::BootLoader, "^QLX3742^qlx3742;", "BootLoader"},  // the boot loader's word wins
      {SimMode::MainFirmware, "^QLx3742;", "Unknown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ident.constData());
    sim.setMode(c.mode);
    sim.updateState([&](AmpState& s) { s.identMain = s.identBootLoader = c.ident; });
    sim.clearLog();
    EXPECT_TRUE(RadioState::SenseStatus(1));
    EXPECT_EQ(written(), bytesList({"^I;"}));
    EXPECT_EQ(Globals::m_FirmwareStatus, c.status);
    EXPECT_EQ(Globals::m_dwBaudRate, 0);
  }
}

TEST_F(ProbeTest, RevisionRepliesDecodeOrReadAsNotAvailable) {
  openNetwork();
  struct Case {
    const char* name;
    QByteArray reply;
    const char* text;
    double number;
  };
  const Case cases[] = {
      {"normal", "^RV01.25;", "01.25", 125},
      {"echo in lower case", "^rv02.10;", "02.10", 210},
      {"blanks around", "^RV10.03 ;", "10.03", 1003},
      {"four characters", "^RV1.25;", "N/A", 9999},
      {"six characters", "^RV001.25;", "N/A", 9999},
      {"not digits", "^RVab.cd;", "N/A", 9999},
      {"another command's reply", "^SN01234;", "N/A", 9999},
      {"echo only", "^RV;", "N/A", 9999},
      {"silence", "", "N/A", 9999},
      {"no ; before the time-out", "^RV01.26", "01.26", 126},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    answer("rv", c.reply);
    Globals::m_FirmwareStatus = "Main";
    sim.clearLog();
    EXPECT_TRUE(RadioState::ReadFirmWareVersions());
    EXPECT_EQ(Globals::m_strMcuVersion, c.text);
    EXPECT_EQ(Globals::m_dwMcuVersion, c.number);
    EXPECT_EQ(Globals::m_SerialNumber, 1234);
    EXPECT_EQ(written(), bytesList({"^rv;", "^sn;"}));
  }
}

TEST_F(ProbeTest, ReadsOutsideMainFirmwareSendNothing) {
  openNetwork();
  Globals::m_FirmwareStatus = "BootLoader";
  Globals::m_SerialNumber = 55;
  RadioState::strResult = "kept";
  sim.clearLog();
  EXPECT_FALSE(RadioState::SendReadCommand("^rv;"));
  EXPECT_EQ(RadioState::strResult, "kept");
  EXPECT_FALSE(RadioState::ReadFirmWareVersions());
  EXPECT_EQ(Globals::m_SerialNumber, 0);
  EXPECT_FALSE(SaveRestoreConfig::GetSerialNumber());
  // A byte written now comes after anything the reads sent.
  link->Write("!");
  ASSERT_TRUE(sim.waitForReceived(1, 2000));
  EXPECT_EQ(sim.receivedBytes(), "!");
}

// An identification that names nothing fails the attempt as silence would: it is retried, 50 ms
// later, and a device that never identifies is no device.
TEST_F(ProbeTest, RefreshRetriesAProbeThatIdentifiesNothing) {
  struct Case {
    const char* name;
    bool network;
    int garbled;  // identifications answered "^QLx3742;" before the right one
    int retries;
    bool result;
    const char* status;
    double speed;
    const char* revision;
    int identifications;
  };
  const Case cases[] = {
      {"network: garbled, then good", true, 1, 2, true, "Main", 0, "01.25", 2},
      {"serial: garbled, then good", false, 1, 2, true, "Main", 38400, "01.25", 2},
      {"network: never recognised, no retry", true, 99, 0, false, "Unknown", 0, "---", 1},
      {"network: never recognised", true, 99, 2, false, "Unknown", 0, "---", 3},
      {"serial: never recognised", false, 99, 2, false, "Unknown", 38400, "---", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.network)
      openNetwork();
    else
      openSerial(38400);
    sim.updateState([&](AmpState& s) { s.garbledIdentifications = c.garbled; });
    sim.clearLog();
    Globals::m_strMcuVersion = "09.99";
    EXPECT_EQ(RadioState::Refresh(c.retries), c.result);
    EXPECT_EQ(Globals::m_FirmwareStatus, c.status);
    EXPECT_EQ(Globals::m_dwBaudRate, c.speed);
    EXPECT_EQ(Globals::m_strMcuVersion, c.revision);
    const QList<QByteArray> sent = written();
    EXPECT_EQ(sent.count("^I;"), c.identifications);
    if (c.result) EXPECT_EQ(sent.mid(sent.size() - 3), bytesList({"^I;", "^rv;", "^sn;"}));
    if (c.network && !c.result) EXPECT_EQ(sent.size(), c.identifications) << "nothing but identifications";
    // Each attempt after the first begins at least 50 ms after the one before.
    const QList<SimWrite> writes = sim.writes();
    double previous = -1;
    for (const SimWrite& w : writes) {
      if (w.bytes != "^I;") continue;
      if (previous >= 0) EXPECT_GE(w.ms - previous, 50.0);
      previous = w.ms;
    }
    link->Close();
    sim.waitUntilIdle(500);
  }
}

TEST_F(ProbeTest, RefreshCountsOnlyMainFirmwareInItsRetries) {
  openNetwork();
  // The first identification comes garbled, the retry's names the state under test.
  struct Case {
    const char* name;
    SimMode mode;
    bool result;
    const char* status;
    qint64 serial;
  };
  const Case cases[] = {
      {"boot loader only in the retry", SimMode::BootLoader, false, "BootLoader", 0},
      {"main firmware in the retry", SimMode::MainFirmware, true, "Main", 1234},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim.setMode(c.mode);
    sim.updateState([](AmpState& s) { s.garbledIdentifications = 1; });
    sim.clearLog();
    Globals::m_SerialNumber = 99;
    EXPECT_EQ(RadioState::Refresh(1), c.result);
    EXPECT_EQ(written().count("^I;"), 2);
    EXPECT_EQ(Globals::m_FirmwareStatus, c.status);
    EXPECT_EQ(Globals::m_SerialNumber, c.serial);
  }
}

TEST_F(ProbeTest, SerialNumberComesFromCharactersFourToEight) {
  openNetwork();
  Globals::m_FirmwareStatus = "Main";
  struct Case {
    QByteArray reply;
    qint64 serial;
  };
  const Case cases[] = {
      {"^SN01234;", 1234}, {"^sn12345;", 12345}, {"^SN123456789;", 12345},
      {"^SN7;", 7},        {"^SNabc;", 0},       {"^RV01.25;", 0},  // another command's answer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply.constData());
    answer("sn", c.reply);
    Globals::m_SerialNumber = 99;
    EXPECT_TRUE(SaveRestoreConfig::GetSerialNumber());
    EXPECT_EQ(Globals::m_SerialNumber, c.serial);
  }
}

TEST_F(ProbeTest, SendCommandGetResponseDiscardsWhatWaitedAndGivesUpEmpty) {
  openNetwork();
  // Stale input before the exchange is discarded by its flush.
  writeAndSettle("^I;");
  EXPECT_EQ(SaveRestoreConfig::SendCommandGetResponse("^sn;"), "^SN01234;");

  // Without its ";" the answer is not taken: the empty text after about 765 ms, and what came
  // stays pending for the next exchange's flush.
  answer("zz", "^ZZ12");
  QElapsedTimer t;
  t.start();
  EXPECT_EQ(SaveRestoreConfig::SendCommandGetResponse("^zz;"), QString());
  EXPECT_GE(t.elapsed(), 700);
  EXPECT_LT(t.elapsed(), 2000);
  EXPECT_EQ(link->LookAhead(), "^ZZ12");

  // Silence in main firmware: the serial number reads 0 and the read still succeeds.
  sim.setSilent(true);
  Globals::m_FirmwareStatus = "main";
  Globals::m_SerialNumber = 99;
  EXPECT_TRUE(SaveRestoreConfig::GetSerialNumber());
  EXPECT_EQ(Globals::m_SerialNumber, 0);
}

TEST_F(ProbeTest, AHangUpInTheMiddleOfAnExchangeEndsInNotAvailable) {
  for (bool networked : {false, true}) {
    SCOPED_TRACE(networked ? "network" : "serial");
    if (networked) {
      openNetwork();
      sim.hangUpAfterSent(5);  // "^RV01" arrives, then the connection ends
    } else {
      openSerial(38400);
      sim.hangUpAfterReceived(2);  // "^r" arrives, then the line is gone
    }
    Globals::m_FirmwareStatus = "Main";
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(RadioState::ReadFirmWareVersions());
    EXPECT_LT(t.elapsed(), 3000);
    EXPECT_EQ(Globals::m_strMcuVersion, "N/A");
    EXPECT_EQ(Globals::m_SerialNumber, 0);
    EXPECT_FALSE(link->isUp());
  }
}
