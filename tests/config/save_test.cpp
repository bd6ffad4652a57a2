// The configuration save against the simulator: the file byte for byte, the wire, and every way out.
#include <csignal>
#include <sys/resource.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "ConfigFixture.h"
#include "config/ConfigState.h"
#include "link/LinkState.h"

using namespace SaveRestoreConfig;

namespace {

QList<QByteArray> lowerCaseData(QList<QByteArray> lines) {
  for (QByteArray& line : lines)
    if (line.startsWith("MEM4 ")) line = line.left(17) + line.mid(17).toLower();
  return lines;
}

}  // namespace

class SaveTest : public ConfigFixture {
 protected:
  void SetUp() override {
    ConfigFixture::SetUp();
    savePath = folder + "chosen.QLX3742Config";
  }
  // A file already there, which a failed save must leave as it was.
  void keepExistingFile() { writeFile("chosen.QLX3742Config", "an older configuration\r\n"); }
};

TEST_F(SaveTest, DumpsTheWholeMemoryIntoAFileThatEndsInItsCrcLine) {
  memory().setContents(testImage());
  // Data digits in lower case reach the file as they came; "^ER" passes the echo test.
  memory().setLowerCaseDigits(true);
  memory().setUpperCaseEcho(true);
  keepExistingFile();
  sim.clearLog();
  ASSERT_TRUE(Save());

  EXPECT_EQ(suggestedName, QStringLiteral("SN01234.20240102T030405.QLX3742Config"));
  EXPECT_EQ(offeredFolder, folder);
  const QByteArray expected = joinedCrLf(withCrcLine(lowerCaseData(configLines(testImage()))));
  const QByteArray saved = readFile(savePath);
  EXPECT_EQ(saved.size(), expected.size());
  EXPECT_TRUE(saved == expected);
  EXPECT_EQ(saved.count("\r\n"), 4103);
  EXPECT_EQ(statusLines(), QStringList({"Saving QLX3742 Configuration", "Configuration was saved"}));
  EXPECT_TRUE(boxes.isEmpty());
  EXPECT_EQ(ProgressWin::existing(), nullptr);

  // The name's "^sn;", "^cf;" after the time lines, the serial line's "^sn;", then 4096 reads.
  const QByteArray wire = sim.receivedBytes();
  EXPECT_TRUE(wire.startsWith("^sn;^cf;^sn;^er0000000040C0;^er000000404080;")) << wire.left(60).constData();
  EXPECT_TRUE(wire.endsWith("^er0003FFC040FE;"));
  const QList<quint32> reads = memory().readAddresses();
  ASSERT_EQ(reads.size(), 4096);
  for (int i = 0; i < reads.size(); ++i) ASSERT_EQ(reads[i], quint32(i * 64));
  EXPECT_EQ(memory().configFlushes(), 1);
}

TEST_F(SaveTest, AReadReplyFailingAnyCheckStopsTheDumpAndLeavesNoFile) {
  const SimReadFault faults[] = {SimReadFault::OneShort,       SimReadFault::OneLong,
                                 SimReadFault::WrongCheckByte, SimReadFault::ForeignAddress,
                                 SimReadFault::NonHexPair,     SimReadFault::NoReply};
  keepExistingFile();
  for (SimReadFault fault : faults) {
    memory().setFaults({.read = fault, .readFaultAddress = 0x40});
    memory().clearLog();
    boxes.clear();
    status.take();
    EXPECT_FALSE(Save()) << int(fault);
    EXPECT_EQ(boxes, QStringList{"*Unable to read EEPROM address 00000040"}) << int(fault);
    EXPECT_EQ(statusLines(), QStringList({"Saving QLX3742 Configuration",
                                          "Configuration was not saved - Error writing EEPROM Data."}))
        << int(fault);
    EXPECT_EQ(memory().readAddresses(), QList<quint32>({0, 0x40})) << int(fault);
    EXPECT_EQ(readFile(savePath), "an older configuration\r\n") << int(fault);
  }
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"chosen.QLX3742Config"});
}

TEST_F(SaveTest, EarlyWaysOutSendNothingOrNoReadsAndKeepTheFolderChosen) {
  // Dismissed: no log line, no file, no window.
  savePath.clear();
  EXPECT_FALSE(Save());
  EXPECT_TRUE(statusLines().isEmpty());
  EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());

  // The boot loader: not a command, and the name has no serial number.
  Globals::m_FirmwareStatus = QStringLiteral("Bootloader");
  QDir().mkpath(folder + "other");
  savePath = folder + "other/x.QLX3742Config";
  sim.clearLog();
  EXPECT_FALSE(Save());
  EXPECT_EQ(suggestedName, QStringLiteral("20240102T030405.QLX3742Config"));
  EXPECT_TRUE(sim.receivedBytes().isEmpty());
  EXPECT_EQ(statusLines(), QStringList{"Configuration was not saved - QLX3742 is not running its main firmware."});
  EXPECT_FALSE(QFile::exists(savePath));
  EXPECT_EQ(Globals::m_ConfigFolderPath, folder + "other/");

  // A folder that does not exist: the file cannot be made.
  Globals::m_FirmwareStatus = QStringLiteral("Main");
  savePath = folder + "missing/x.QLX3742Config";
  status.take();
  sim.clearLog();
  EXPECT_FALSE(Save());
  EXPECT_EQ(statusLines(), QStringList{"Configuration was not saved - Error creating file. " + folder +
                                       "missing/x.QLX3742Config: No such file or directory"});
  EXPECT_EQ(sim.receivedBytes(), "^sn;");
  EXPECT_EQ(Globals::m_ConfigFolderPath, folder + "missing/");
}

TEST_F(SaveTest, CancelLetsTheReadRunningFinishAndKeepsTheExistingFile) {
  keepExistingFile();
  cancelAfter([this] { return memory().readAddresses().size() >= 5; });
  EXPECT_FALSE(Save());
  EXPECT_EQ(statusLines(), QStringList({"Saving QLX3742 Configuration", "Configuration Save was canceled"}));
  const qsizetype reads = memory().readAddresses().size();
  EXPECT_GE(reads, 5);
  EXPECT_LT(reads, 20);
  // Every read sent was answered and taken before the loop looked at the flag.
  ASSERT_TRUE(sim.waitUntilIdle(1000));
  EXPECT_EQ(sim.receivedBytes().count("^er"), reads);
  EXPECT_EQ(readFile(savePath), "an older configuration\r\n");
  EXPECT_TRUE(boxes.isEmpty());

  // The next save starts with a fresh window whose flag is down.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  memory().setFaults({.read = SimReadFault::NoReply, .readFaultAddress = 0});
  status.take();
  EXPECT_FALSE(Save());
  EXPECT_EQ(statusLines().value(1), QStringLiteral("Configuration was not saved - Error writing EEPROM Data."));
}

TEST_F(SaveTest, ALinkThatDropsMidDumpEndsTheSaveWithTheAddressItStoppedAt) {
  keepExistingFile();
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [this, timer] {
    if (memory().readAddresses().size() < 8) return;
    sim.hangUp(SimTransport::Tcp);
    timer->deleteLater();
  });
  timer->start(2);
  EXPECT_FALSE(Save());
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes[0].startsWith("*Unable to read EEPROM address 00000")) << boxes[0].toStdString();
  // The link tells of the loss once, before the save gives its own reason.
  EXPECT_EQ(statusLines().value(1), "Lost the connection to 127.0.0.1:" + QString::number(sim.tcpPort()));
  EXPECT_EQ(statusLines().value(2), QStringLiteral("Configuration was not saved - Error writing EEPROM Data."));
  EXPECT_EQ(readFile(savePath), "an older configuration\r\n");
}

// A name typed without the file type's ending gets it, so that the restore takes the file. A file
// of the name written is replaced only after the question about that name: No leaves it whole
// and sends nothing after the name's serial-number read.
TEST_F(SaveTest, ANameTypedWithoutTheEndingGetsIt) {
  memory().setContents(testImage());
  writeFile("mysettings.QLX3742Config", "older\r\n");
  savePath = folder + "mysettings";
  const QStringList question{"mysettings.QLX3742Config already exists.|Do you want to replace it?"};
  answerYes = false;
  sim.clearLog();
  EXPECT_FALSE(Save());
  EXPECT_EQ(questions, question);
  EXPECT_TRUE(statusLines().isEmpty());
  EXPECT_EQ(sim.receivedBytes(), "^sn;");
  EXPECT_EQ(readFile(folder + "mysettings.QLX3742Config"), "older\r\n");
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"mysettings.QLX3742Config"});

  answerYes = true;
  questions.clear();
  ASSERT_TRUE(Save());
  EXPECT_EQ(questions, question);
  EXPECT_EQ(statusLines(), QStringList({"Saving QLX3742 Configuration", "Configuration was saved"}));
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"mysettings.QLX3742Config"});
  EXPECT_TRUE(readFile(folder + "mysettings.QLX3742Config") == joinedCrLf(withCrcLine(configLines(testImage()))));

  // The restore takes it past its name test: here to the serial-number check, which stops it.
  Globals::m_SerialNumber = 4321;
  openPath = folder + "mysettings.QLX3742Config";
  sim.clearLog();
  EXPECT_FALSE(Restore());
  EXPECT_EQ(boxes, QStringList{"The Serial Number within the restore file\ndoes not match the Serial Number of your "
                               "QLX3742.\nRestore cannot continue."});
  EXPECT_TRUE(sim.receivedBytes().isEmpty());
}

// A file that cannot be written after every read succeeded: the system's reason, not the
// amplifier, is given in the log line and in no box, the old file stays, and a file-size limit
// does not end the program.
TEST_F(SaveTest, AFileThatCannotBeWrittenGivesTheSystemsReason) {
  keepExistingFile();
  // The limit's signal as the program finds it at start: it would end the process.
  std::signal(SIGXFSZ, SIG_DFL);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit limited = old;
  limited.rlim_cur = 64 * 1024;
  setrlimit(RLIMIT_FSIZE, &limited);
  const bool saved = Save();
  setrlimit(RLIMIT_FSIZE, &old);

  EXPECT_FALSE(saved);
  EXPECT_EQ(memory().readAddresses().size(), 4096);
  EXPECT_TRUE(boxes.isEmpty());
  EXPECT_EQ(statusLines(), QStringList({"Saving QLX3742 Configuration",
                                        "Configuration was not saved - " + savePath + ": File too large"}));
  EXPECT_EQ(readFile(savePath), "an older configuration\r\n");
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"chosen.QLX3742Config"});
}

// A file that cannot be made is told with its path and the system's reason, before anything is
// sent but the name's serial-number read; whatever was there stays as it was.
TEST_F(SaveTest, AFileThatCannotBeCreatedIsToldWithItsPathAndReason) {
  keepExistingFile();
  writeFile("plain", "not a folder");
  const struct {
    const char* why;
    QString path;
    QString line;
  } cases[] = {
      {"a folder that is missing", folder + "missing/x.QLX3742Config",
       "Configuration was not saved - Error creating file. " + folder + "missing/x.QLX3742Config: No such file or directory"},
      {"a file where the folder should be", folder + "plain/x.QLX3742Config",
       "Configuration was not saved - Error creating file. " + folder + "plain/x.QLX3742Config: Not a directory"},
  };
  for (const auto& c : cases) {
    savePath = c.path;
    status.take();
    sim.clearLog();
    EXPECT_FALSE(Save()) << c.why;
    EXPECT_EQ(statusLines(), QStringList{c.line}) << c.why;
    EXPECT_TRUE(boxes.isEmpty()) << c.why;
    EXPECT_EQ(sim.receivedBytes(), "^sn;") << c.why;
  }
  EXPECT_EQ(readFile(folder + "chosen.QLX3742Config"), "an older configuration\r\n");
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({"chosen.QLX3742Config", "plain"}));
}

// The real Save As dialog, driven as a user drives it: "my.settings" typed while
// "my.settings.QLX3742Config" exists brings the replace question about the latter, not about the
// name typed. No keeps the dialog open and the file whole; Yes goes on with the save.
TEST_F(SaveTest, TheSaveDialogAsksBeforeReplacingTheFileItWillWrite) {
  SaveRestoreConfig::setSaveFileHook({});
  SaveRestoreConfig::setYesNoHook({});
  writeFile("my.settings.QLX3742Config", "older\r\n");
  writeFile("my.settings", "another file\r\n");
  QStringList seen;  // what the driver met, in order
  bool replace = false;
  bool accepted = false;  // the dialog's accept has been called
  const QString question = "my.settings.QLX3742Config already exists.|Do you want to replace it?";
  QTimer driver;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      seen << box->text() + "|" + box->informativeText();
      for (QAbstractButton* button : box->buttons())
        if (box->buttonRole(button) == (replace ? QMessageBox::YesRole : QMessageBox::NoRole)) button->click();
      return;
    }
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (!dialog) return;
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    if (!name) return;
    if (accepted) {
      // Back in the dialog once its accept has run and asked what it asks.
      seen << "dialog again: " + name->text();
      accepted = false;
      QTimer::singleShot(0, dialog, &QDialog::reject);
    } else if (seen.isEmpty()) {
      seen << "dialog: " + dialog->windowTitle();
      name->setText("my.settings");
      QTimer::singleShot(0, dialog, [&accepted, dialog] {
        accepted = true;
        static_cast<QDialog*>(dialog)->accept();
      });
    }
  });
  driver.start(10);

  sim.clearLog();
  EXPECT_FALSE(Save());
  EXPECT_EQ(seen, QStringList({"dialog: Save As", question, "dialog again: my.settings"})) << seen.join(" // ").toStdString();
  EXPECT_TRUE(statusLines().isEmpty());
  EXPECT_EQ(sim.receivedBytes(), "^sn;");
  EXPECT_EQ(readFile(folder + "my.settings.QLX3742Config"), "older\r\n");
  EXPECT_EQ(readFile(folder + "my.settings"), "another file\r\n");

  // Yes: the save goes on (stopped here at its second read, which keeps the old file).
  replace = true;
  accepted = false;
  seen.clear();
  memory().setFaults({.read = SimReadFault::NoReply, .readFaultAddress = 0x40});
  EXPECT_FALSE(Save());
  driver.stop();
  EXPECT_EQ(seen, QStringList({"dialog: Save As", question})) << seen.join(" // ").toStdString();
  EXPECT_EQ(statusLines(), QStringList({"Saving QLX3742 Configuration",
                                        "Configuration was not saved - Error writing EEPROM Data."}));
  EXPECT_EQ(readFile(folder + "my.settings.QLX3742Config"), "older\r\n");
  EXPECT_EQ(readFile(folder + "my.settings"), "another file\r\n");
}
