// The configuration restore against the simulator: the round trip, the file checks of pass 1, the ways out of pass 2 and the reset.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "ConfigFixture.h"
#include "config/ConfigState.h"
#include "link/LinkState.h"

using namespace SaveRestoreConfig;

namespace {

const QString kIncompleteBox = QStringLiteral(
    "The configuration file is incomplete.\n\nCannot restore from an incomplete configuration file.");
const QString kModifiedBox = QStringLiteral(
    "The configuration file has been altered after it was saved.\n\nCannot restore from a modified configuration file.");
const QString kCrcIncompleteBox =
    QStringLiteral("The configuration file is incomplete.\nCannot restore from an incomplete \nconfiguration file.");
const QString kCrcModifiedBox = QStringLiteral(
    "The configuration file has been altered after it\nwas saved. Cannot restore from a modified \nconfiguration file.");

// The header and the MEM4 lines of 0xC0 to 0x1C0 only: one line the restore skips, four it writes.
QList<QByteArray> shortLines(const QByteArray& serial = "01234") {
  QList<QByteArray> lines = configLines(testImage(), serial).mid(0, 6 + 8);
  lines.remove(6, 3);  // lines of 0x00 to 0x80 go; 0xC0 stays first
  return lines;
}

// What the restore says once the amplifier did not answer the write of 0x140.
const QString kStoppedAt140 = QStringLiteral(
    "The restore stopped after 1 of 3581 blocks were written (addresses 00000100 to 0000013F). The block at "
    "00000140 may also have been written. The QLX3742 now holds part of the file and part of its old "
    "configuration. Restore the file again to complete it.");

// What the restore says once it stopped, every write answered, after writing blocks 0x100 onwards.
QString stoppedAfter(int blocks, const char* lastAddress) {
  return QStringLiteral("The restore stopped after %1 of 3581 blocks were written (addresses 00000100 to %2). The "
                        "QLX3742 now holds part of the file and part of its old configuration. Restore the file "
                        "again to complete it.")
      .arg(blocks)
      .arg(lastAddress);
}

// Opens the writer end of a named pipe, and closes it again, whenever something has the pipe open
// for reading, until it ends: a reader that opened the pipe then meets its end at once instead of
// waiting for ever, and opened() tells that something did.
class PipeReaderWatch {
 public:
  explicit PipeReaderWatch(const QString& path) : m_path(QFile::encodeName(path)), m_thread([this] { run(); }) {}
  ~PipeReaderWatch() {
    m_stop = true;
    m_thread.join();
  }
  bool opened() const { return m_opened; }

 private:
  void run() {
    while (!m_stop) {
      // Without a reader this fails at once (ENXIO); with one, waiting in its open or not, it succeeds.
      const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) {
        m_opened = true;
        ::close(fd);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  QByteArray m_path;
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_opened{false};
  std::thread m_thread;
};

}  // namespace

class RestoreTest : public ConfigFixture {
 protected:
  void SetUp() override {
    ConfigFixture::SetUp();
    memory().fill('\0');
    memory().clearLog();
  }
  void useFile(const QByteArray& bytes, const QString& name = "in.QLX3742Config") { openPath = writeFile(name, bytes); }
  // How many blocks from 0x100 on hold the test image while the memory, all zeros before, holds
  // nothing else of it: -1 when the new blocks are not one run from 0x100.
  int newBlocksFrom0x100() {
    const QByteArray now = memory().contents();
    const QByteArray image = testImage();
    int blocks = 0;
    while (0x100 + blocks * 64 < SimConfigMemory::kSize && now.mid(0x100 + blocks * 64, 64) == image.mid(0x100 + blocks * 64, 64))
      ++blocks;
    const int end = 0x100 + blocks * 64;
    if (now.left(0x100) != QByteArray(0x100, '\0') || now.mid(end) != QByteArray(SimConfigMemory::kSize - end, '\0'))
      return -1;
    return blocks;
  }
  struct StopCase {
    const char* why;
    std::function<void()> arrange;  // after the complete test file is chosen
    int blocks;   // the blocks the dump must show new; -1: as many as were written before Cancel
    QString box;  // for Cancel: from the blocks written
  };
  // Each case stops pass 2 after its first write: its box, its log line (the box's last
  // paragraph), the blocks the dump shows new, and no reset.
  void expectStops(const std::vector<StopCase>& cases) {
    for (const StopCase& c : cases) {
      memory().fill('\0');
      memory().clearLog();
      memory().setFaults({});
      boxes.clear();
      status.take();
      useFile(joinedCrLf(withCrcLine(configLines(testImage()))));
      c.arrange();
      EXPECT_FALSE(Restore()) << c.why;
      const int blocks = newBlocksFrom0x100();
      QString box = c.box;
      if (c.blocks < 0) {
        EXPECT_GE(blocks, 20) << c.why;
        box = stoppedAfter(blocks, qPrintable(SaveRestoreConfig::Hex32(0x100 + blocks * 64 - 1)));
      } else {
        EXPECT_EQ(blocks, c.blocks) << c.why;
      }
      EXPECT_EQ(boxes, QStringList{box}) << c.why;
      EXPECT_EQ(statusLines().value(0), QStringLiteral("Restoring configuration")) << c.why;
      EXPECT_EQ(statusLines().last(), box.section(QStringLiteral("\n\n"), -1)) << c.why;
      EXPECT_FALSE(statusLines().contains("Configuration was not restored")) << c.why;
      EXPECT_FALSE(statusLines().contains("Configuration Restore was canceled")) << c.why;
      EXPECT_EQ(memory().powerOffs(), 0) << c.why;
    }
  }
  // Pass 1 refused the file: nothing reached the amplifier.
  void expectNothingSent() {
    EXPECT_FALSE(sim.receivedBytes().contains("^cf;"));
    EXPECT_FALSE(sim.receivedBytes().contains("^EW"));
    EXPECT_EQ(memory().powerOffs(), 0);
  }
};

TEST_F(RestoreTest, ARoundTripWritesTheVerifiedLinesFrom0x100To0x38000AndResets) {
  const QByteArray image = testImage();
  useFile(joinedCrLf(withCrcLine(configLines(image))));
  // The file changes once pass 1 has verified it: pass 2 still writes what was verified.
  const QString path = openPath;
  const QByteArray zeros = joinedCrLf(withCrcLine(configLines(QByteArray(SimConfigMemory::kSize, '\0'))));
  memory().setConfigFlushHook([path, zeros] {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(zeros);
  });
  sim.clearLog();
  ASSERT_TRUE(Restore());

  const QByteArray after = memory().contents();
  EXPECT_TRUE(after.mid(0x100, 0x38040 - 0x100) == image.mid(0x100, 0x38040 - 0x100));
  EXPECT_TRUE(after.left(0x100) == QByteArray(0x100, '\0'));
  EXPECT_TRUE(after.mid(0x38040) == QByteArray(SimConfigMemory::kSize - 0x38040, '\0'));
  const QList<quint32> writes = memory().writtenAddresses();
  ASSERT_EQ(writes.size(), 3581);
  EXPECT_EQ(writes.first(), 0x100u);
  EXPECT_EQ(writes.last(), 0x38000u);
  EXPECT_EQ(memory().rejectedWrites(), 0);
  EXPECT_EQ(memory().powerOffs(), 1);
  EXPECT_EQ(memory().powerOns(), 1);
  const QByteArray wire = sim.receivedBytes();
  EXPECT_TRUE(wire.startsWith("^cf;^EW0000010040")) << wire.left(40).constData();
  EXPECT_LT(wire.lastIndexOf("^EW"), wire.indexOf("^on0;"));
  EXPECT_EQ(statusLines(), QStringList({"Restoring configuration", "Configuration was restored"}));
  EXPECT_TRUE(boxes.isEmpty());
  EXPECT_EQ(ProgressWin::existing(), nullptr);
}

TEST_F(RestoreTest, Pass1RefusesEveryUnsoundFileBeforeSendingAnything) {
  const QList<QByteArray> good = withCrcLine(configLines(testImage()));
  QList<QByteArray> changedDigit = good;
  changedDigit[100][40] = changedDigit[100][40] == '0' ? '1' : '0';
  QList<QByteArray> appended = good;
  appended.append(good[10]);
  QList<QByteArray> shortCrc = good;
  shortCrc.last() = "CRC32 = 0x1234567";
  QByteArray withoutCrcLineEnd = joinedCrLf(good);
  withoutCrcLineEnd.chop(2);
  // A count of "20" that the CRC line covers: its shape is not the save's.
  QList<QByteArray> halfLine = configLines(testImage());
  halfLine[20] = halfLine[20].left(17).replace(" 40 ", " 20 ") + halfLine[20].mid(17, 64);
  halfLine = withCrcLine(halfLine);

  struct Case {
    const char* why;
    QByteArray bytes;
    QStringList boxes;
  };
  const Case cases[] = {
      {"empty", QByteArray(), {kIncompleteBox}},
      {"line feeds only", QList<QByteArray>(good).join("\n") + "\n", {kIncompleteBox}},
      {"no CRC line", joinedCrLf(good.mid(0, good.size() - 1)), {kIncompleteBox}},
      {"CRC line short", joinedCrLf(shortCrc), {kCrcIncompleteBox}},
      {"CRC line without its CR", withoutCrcLineEnd, {kIncompleteBox}},
      {"a MEM4 line after the CRC line", joinedCrLf(appended), {kModifiedBox}},
      {"a count of 20", joinedCrLf(halfLine), {kModifiedBox}},
  };
  for (const Case& c : cases) {
    useFile(c.bytes);
    boxes.clear();
    status.take();
    sim.clearLog();
    EXPECT_FALSE(Restore()) << c.why;
    EXPECT_EQ(boxes, c.boxes) << c.why;
    EXPECT_EQ(statusLines(), QStringList{"Configuration was not restored"}) << c.why;
    expectNothingSent();
  }

  // A changed digit: the CRC compare box names both values, then the modified box.
  useFile(joinedCrLf(changedDigit));
  boxes.clear();
  EXPECT_FALSE(Restore());
  ASSERT_EQ(boxes.size(), 2);
  EXPECT_TRUE(boxes[0].startsWith("CRC compare failure, expected 0x" + QString(good.last().mid(10)).remove(QRegularExpression("^0+"))))
      << boxes[0].toStdString();
  EXPECT_TRUE(boxes[0].contains(", computed 0x"));
  EXPECT_EQ(boxes[1], kCrcModifiedBox);
  expectNothingSent();
}

// Files that end well but are no saved file: refused with a box and not a byte sent. What is no
// plain file of a sane size is not even read: it might never end.
TEST_F(RestoreTest, FilesThatCannotBeASavedConfigurationAreRefusedWithNothingSent) {
  const QString kNotAConfigFile = QStringLiteral("This is not a valid QLX3742Config file!\nRestore canceled.");
  const QList<QByteArray> lines = configLines(testImage());
  const int firstMem = 6;  // lines[6] is the MEM4 line of 0x00, lines[10] that of 0x100
  QList<QByteArray> cut = lines.mid(0, firstMem + 0x1040 / 64);  // up to the line of 0x1000
  QList<QByteArray> twice = lines;
  twice.insert(firstMem + 6, lines[firstMem + 5]);  // the line of 0x140 again
  QList<QByteArray> gap = lines;
  gap.removeAt(firstMem + 0x2000 / 64);
  QList<QByteArray> swapped = lines;
  swapped.swapItemsAt(firstMem + 8, firstMem + 9);
  QList<QByteArray> withoutLast = lines;
  withoutLast.removeAt(firstMem + 0x38000 / 64);  // the lines of 0x38040 on stay
  QByteArray padded = joinedCrLf(withCrcLine(lines));
  padded += QByteArray(4 * 1024 * 1024, '\n');

  ASSERT_TRUE(QFile::link("/dev/zero", folder + "zero.QLX3742Config"));
  ASSERT_EQ(mkfifo(QFile::encodeName(folder + "pipe.QLX3742Config").constData(), 0600), 0);

  const QStringList notRestored{"Configuration was not restored"};
  const struct {
    const char* why;
    QString path;
    QString box;
    QStringList log;
  } cases[] = {
      {"a link to /dev/zero", folder + "zero.QLX3742Config", kNotAConfigFile, {}},
      {"a named pipe", folder + "pipe.QLX3742Config", kNotAConfigFile, {}},
      {"a saved file grown past 4 MB", writeFile("big.QLX3742Config", padded), kNotAConfigFile, {}},
      {"the header and the CRC line only", writeFile("h.QLX3742Config", joinedCrLf(withCrcLine(lines.mid(0, firstMem)))),
       kModifiedBox, notRestored},
      {"cut after 0x1000", writeFile("c.QLX3742Config", joinedCrLf(withCrcLine(cut))), kModifiedBox, notRestored},
      {"a block twice", writeFile("t.QLX3742Config", joinedCrLf(withCrcLine(twice))), kModifiedBox, notRestored},
      {"a block missing", writeFile("g.QLX3742Config", joinedCrLf(withCrcLine(gap))), kModifiedBox, notRestored},
      {"two blocks swapped", writeFile("s.QLX3742Config", joinedCrLf(withCrcLine(swapped))), kModifiedBox,
       notRestored},
      {"without the line of 00038000", writeFile("l.QLX3742Config", joinedCrLf(withCrcLine(withoutLast))),
       kModifiedBox, notRestored},
  };
  // Read, the pipe would hold the restore until a writer came: the watch comes at once.
  const PipeReaderWatch pipeWatch(folder + "pipe.QLX3742Config");
  for (const auto& c : cases) {
    openPath = c.path;
    boxes.clear();
    status.take();
    sim.clearLog();
    EXPECT_FALSE(Restore()) << c.why;
    EXPECT_EQ(boxes, QStringList{c.box}) << c.why;
    EXPECT_EQ(statusLines(), c.log) << c.why;
    EXPECT_TRUE(sim.receivedBytes().isEmpty()) << c.why;
    EXPECT_EQ(memory().powerOffs(), 0) << c.why;
    EXPECT_FALSE(pipeWatch.opened()) << c.why << ": the named pipe was opened";
  }
}

TEST_F(RestoreTest, TheNameTheFirmwareAndTheSerialNumberAreCheckedFirst) {
  // Dismissed: nothing at all.
  EXPECT_FALSE(Restore());
  EXPECT_TRUE(boxes.isEmpty());
  EXPECT_TRUE(statusLines().isEmpty());

  // A foreign name: the folder is still taken, no log line.
  QDir().mkpath(folder + "elsewhere");
  useFile(joinedCrLf(withCrcLine(shortLines())), "elsewhere/in.txt");
  EXPECT_FALSE(Restore());
  EXPECT_EQ(boxes, QStringList{"This is not a valid QLX3742Config file!\nRestore canceled."});
  EXPECT_TRUE(statusLines().isEmpty());
  EXPECT_EQ(Globals::m_ConfigFolderPath, folder + "elsewhere/");

  // The boot loader: refused without a box.
  boxes.clear();
  useFile(joinedCrLf(withCrcLine(shortLines())), "in.qlx3742config");
  Globals::m_FirmwareStatus = QStringLiteral("Bootloader");
  EXPECT_FALSE(Restore());
  EXPECT_TRUE(boxes.isEmpty());
  EXPECT_EQ(statusLines(), QStringList{"Configuration was not restored"});

  // Another amplifier's file.
  Globals::m_FirmwareStatus = QStringLiteral("Main");
  useFile(joinedCrLf(withCrcLine(shortLines("04321"))));
  status.take();
  EXPECT_FALSE(Restore());
  EXPECT_EQ(boxes, QStringList{"The Serial Number within the restore file\ndoes not match the Serial Number of your "
                               "QLX3742.\nRestore cannot continue."});
  EXPECT_EQ(statusLines(), QStringList{"Configuration was not restored"});
  EXPECT_TRUE(questions.isEmpty());
  expectNothingSent();
}

TEST_F(RestoreTest, InAdvancedModeTheSerialQuestionComesInBothPasses) {
  Globals::m_AdvancedMode = true;
  useFile(joinedCrLf(withCrcLine(configLines(testImage(), "04321"))));
  const QString question = QStringLiteral(
      "The Serial Number within the restore file\ndoes not match the Serial Number of your QLX3742.\n|"
      "Press No to abandon restore\nPress Yes to continue anyway.");

  answerYes = false;
  EXPECT_FALSE(Restore());
  EXPECT_EQ(questions, QStringList{question});
  expectNothingSent();

  answerYes = true;
  questions.clear();
  EXPECT_TRUE(Restore());
  EXPECT_EQ(questions, QStringList({question, question}));
  EXPECT_EQ(memory().writtenAddresses().size(), 3581);
  EXPECT_EQ(newBlocksFrom0x100(), 3581);
  EXPECT_EQ(memory().powerOns(), 1);
}

TEST_F(RestoreTest, AnUnansweredWriteStopsPass2WithoutAReset) {
  useFile(joinedCrLf(withCrcLine(configLines(testImage()))));
  memory().setFaults({.writesUnansweredFrom = 0x140});
  sim.clearLog();
  EXPECT_FALSE(Restore());
  EXPECT_EQ(boxes, QStringList{"*Unable to write EEPROM address 00000140\n\n" + kStoppedAt140});
  EXPECT_EQ(statusLines(), QStringList({"Restoring configuration", kStoppedAt140}));
  EXPECT_EQ(sim.receivedBytes().count("^EW"), 2);
  EXPECT_EQ(memory().writtenAddresses(), QList<quint32>{0x100});
  EXPECT_FALSE(sim.receivedBytes().contains("^on0;"));
}

TEST_F(RestoreTest, ALinkThatDropsMidRestoreStopsAtTheWriteItCut) {
  useFile(joinedCrLf(withCrcLine(configLines(testImage()))));
  sim.hangUpAfterReceived(4 + 144 + 20);  // "^cf;", the first write, part of the second
  EXPECT_FALSE(Restore());
  EXPECT_EQ(boxes, QStringList{"*Unable to write EEPROM address 00000140\n\n" + kStoppedAt140});
  EXPECT_EQ(statusLines().value(1), "Lost the connection to 127.0.0.1:" + QString::number(sim.tcpPort()));
  EXPECT_EQ(statusLines().value(2), kStoppedAt140);
  EXPECT_EQ(memory().writtenAddresses(), QList<quint32>{0x100});
}

TEST_F(RestoreTest, CancelInPass2LeavesThePartWrittenUnreset) {
  useFile(joinedCrLf(withCrcLine(configLines(testImage()))));
  cancelAfter([this] { return memory().writtenAddresses().size() >= 3; });
  EXPECT_FALSE(Restore());
  const int written = int(memory().writtenAddresses().size());
  EXPECT_GE(written, 3);
  EXPECT_LT(written, 50);
  const QString stopped = stoppedAfter(written, qPrintable(SaveRestoreConfig::Hex32(0x100 + written * 64 - 1)));
  EXPECT_EQ(statusLines(), QStringList({"Restoring configuration", stopped}));
  EXPECT_EQ(boxes, QStringList{stopped});
  EXPECT_EQ(memory().powerOffs(), 0);
}

// Once the first write has gone out, a stop of any kind says which blocks the amplifier
// confirmed, and that the one it did not may be stored as well; its dump agrees, and nothing
// resets it.
TEST_F(RestoreTest, EveryStopAfterTheFirstWriteSaysWhichBlocksTheAmplifierNowHolds) {
  expectStops({
      {"Cancel",
       [this] { cancelAfter([this] { return memory().writtenAddresses().size() >= 20; }); },
       -1,
       {}},
      {"the first write unanswered",
       [this] { memory().setFaults({.writesUnansweredFrom = 0x100}); },
       0,
       "*Unable to write EEPROM address 00000100\n\nThe restore stopped after 0 of 3581 blocks were written. The "
       "block at 00000100 may have been written. The QLX3742 may now hold part of the file and part of its old "
       "configuration. Restore the file again to complete it."},
      {"the 10th write stored, its answer lost",
       [this] { memory().setFaults({.writeAnswerLostAt = 0x340}); },
       10,
       "*Unable to write EEPROM address 00000340\n\nThe restore stopped after 9 of 3581 blocks were written "
       "(addresses 00000100 to 0000033F). The block at 00000340 may also have been written. The QLX3742 now holds "
       "part of the file and part of its old configuration. Restore the file again to complete it."},
      {"the 1500th write unanswered",
       [this] { memory().setFaults({.writesUnansweredFrom = 0x177C0}); },
       1499,
       "*Unable to write EEPROM address 000177C0\n\nThe restore stopped after 1499 of 3581 blocks were written "
       "(addresses 00000100 to 000177BF). The block at 000177C0 may also have been written. The QLX3742 now holds "
       "part of the file and part of its old configuration. Restore the file again to complete it."},
      {"the link lost in the 398th write (last: it stays lost)",
       [this] { sim.hangUpAfterReceived(4 + 397 * 144 + 20); },
       397,
       "*Unable to write EEPROM address 00006440\n\nThe restore stopped after 397 of 3581 blocks were written "
       "(addresses 00000100 to 0000643F). The block at 00006440 may also have been written. The QLX3742 now holds "
       "part of the file and part of its old configuration. Restore the file again to complete it."},
  });
}

// The two stops at the end of the written range, each after a whole pass of writes.
TEST_F(RestoreTest, AStopAtTheLastBlockOrAfterItSaysSo) {
  // The serial-number line last but the CRC line: taken in pass 1, refused in pass 2 once
  // every block was written.
  QList<QByteArray> serialLast = configLines(testImage(), "04321");
  serialLast.move(5, serialLast.size() - 1);
  const QByteArray serialLastFile = joinedCrLf(withCrcLine(serialLast));
  expectStops({
      {"the 3581st write stored, its answer lost",
       [this] { memory().setFaults({.writeAnswerLostAt = 0x38000}); },
       3581,
       "*Unable to write EEPROM address 00038000\n\nThe restore stopped after 3580 of 3581 blocks were written "
       "(addresses 00000100 to 00037FFF). The block at 00038000 may also have been written. The QLX3742 now holds "
       "part of the file and may still hold part of its old configuration. Restore the file again to complete it."},
      {"the serial number refused after the last write",
       [this, serialLastFile] {
         useFile(serialLastFile);
         Globals::m_AdvancedMode = true;
         questions.clear();
         setYesNoHook([this](const QString& message, const QString&) {
           questions << message;
           return questions.size() == 1;  // Yes in pass 1, No in pass 2
         });
       },
       3581,
       "All 3581 blocks were written (addresses 00000100 to 0003803F), but the restore stopped before the QLX3742 "
       "was reset. Restore the file again to complete it."},
  });
  EXPECT_EQ(questions.size(), 2);
}

TEST_F(RestoreTest, AnAmplifierSilentAfterTheResetIsReportedAfterTheRestore) {
  useFile(joinedCrLf(withCrcLine(configLines(testImage()))));
  memory().setFaults({.silentAfterPowerOffMs = -1});
  EXPECT_TRUE(Restore());
  EXPECT_EQ(statusLines(), QStringList({"Restoring configuration", "Configuration was restored"}));
  EXPECT_EQ(boxes, QStringList{"QLX3742 did not answer after the reset. It may be switched off."});
  EXPECT_EQ(memory().powerOns(), 0);
}

TEST_F(RestoreTest, BytesOutsideAsciiStopNothingAndFailTheCrc) {
  QList<QByteArray> lines = withCrcLine(configLines(testImage()));
  lines[1] = "*Do not edit this file\xE9\xFF";
  useFile(joinedCrLf(lines));
  EXPECT_FALSE(Restore());
  ASSERT_EQ(boxes.size(), 2);
  EXPECT_TRUE(boxes[0].startsWith("CRC compare failure"));
  expectNothingSent();

  // The CRC takes such bytes as they stand: a line the CRC line covers passes.
  lines.removeLast();
  useFile(joinedCrLf(withCrcLine(lines)));
  boxes.clear();
  EXPECT_TRUE(Restore());
  EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(RestoreTest, TheSimulatorLoadsASavedFileOrARawImageAndDumpsItsImage) {
  const QString saved = writeFile("saved.QLX3742Config", joinedCrLf(withCrcLine(configLines(testImage()))));
  ASSERT_TRUE(memory().loadFile(saved));
  EXPECT_TRUE(memory().contents() == testImage());
  const QString raw = folder + "image.bin";
  ASSERT_TRUE(memory().dumpFile(raw));
  memory().fill('\0');
  ASSERT_TRUE(memory().loadFile(raw));
  EXPECT_TRUE(memory().contents() == testImage());
  EXPECT_FALSE(memory().loadFile(folder + "none"));
}
