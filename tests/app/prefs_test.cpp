// The preferences store against real files, and the start-up and shutdown key lists.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>

#include <sys/stat.h>

#include "support/FileSizeLimit.h"
#include "support/TempHome.h"
#include "core/EasyPrefs.h"
#include "core/Globals.h"
#include "app/ShellSettings.h"
#include "app/Window1.h"
#include "config/ConfigState.h"
#include "faultlog/FaultLogState.h"
#include "firmware/FirmwareState.h"
#include "link/LinkState.h"

namespace {

using Pairs = QList<std::pair<QString, QString>>;

// The marker text keeps a file that cannot be opened apart from an empty one: compared with an
// empty QByteArray, a missing file fails the test instead of passing it.
QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// WriteOnly replaces whatever the file held, and the QFile leaving scope closes it, so the text is
// on disk when a test next binds the store. The assertion needs a void function and leaves just
// this helper, not the calling test.
void writeFile(const QString& path, const QByteArray& text) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
}

// Keys and values alternate line by line, so the keys stand at the even positions. The final line
// feed yields one empty extra piece, which the bound i + 1 < size leaves out: "Tab\n2\n" splits
// into "Tab", "2" and "", and index 2 fails 3 < 3. A last key without a value line is left out in
// the same way.
QStringList keysOf(const QByteArray& text) {
  QStringList lines = QString::fromUtf8(text).split(u'\n');
  QStringList keys;
  for (int i = 0; i + 1 < lines.size(); i += 2) keys << lines[i];
  return keys;
}

// The store is reached through static calls and outlives a single test, so it is reset on both
// sides of each one. A test has to call InitPrefFile itself before the store knows its file.
class PrefsTest : public ::testing::Test {
protected:
  void SetUp() override { EasyPrefs::Reset(); }
  void TearDown() override { EasyPrefs::Reset(); }
  // Built from the temporary home rather than asked of the store, so a test can check the path the
  // store chose against it.
  QString prefsPath() const { return home.configPath() + "/" + Settings::kPrefFileName; }

  // As a member it exists before SetUp runs and goes after TearDown, so the store is reset while
  // the folder is still there.
  TempHome home;
};

TEST_F(PrefsTest, NoFileCreatesItEmptyAndFirstWriteKeepsStoreOrder) {
  EasyPrefs::InitPrefFile(Settings::kPrefFileName);
  EXPECT_EQ(EasyPrefs::prefFilePath(), prefsPath());
  ASSERT_TRUE(QFile::exists(prefsPath()));
  EXPECT_EQ(readAll(prefsPath()), QByteArray());

  // Reading an absent key hands back the caller's default and must not add the key: NetworkPort
  // and Verbose do not appear in the bytes expected below.
  EXPECT_EQ(EasyPrefs::GetPrefString("PortField", "/dev/ttyUSB0"), "/dev/ttyUSB0");
  EXPECT_EQ(EasyPrefs::GetPrefNumber("NetworkPort", 1500), 1500);
  EXPECT_TRUE(EasyPrefs::GetPrefBoolean("Verbose", true));

  EasyPrefs::SetPrefBoolean("PortCheck", true);
  EasyPrefs::SetPrefString("PortField", "/dev/ttyS3");
  EasyPrefs::SetPrefNumber("winLEFT", -40);
  EasyPrefs::SetPrefString("Empty", "");
  EasyPrefs::SetPrefBoolean("PortCheck", false);  // replaces, keeps its place
  ASSERT_TRUE(EasyPrefs::WritePrefsFile());
  // Each pair takes two lines in the order of first setting. The empty value is an empty line,
  // which is why the text ends in two line feeds.
  EXPECT_EQ(readAll(prefsPath()), QByteArray("PortCheck\nfalse\nPortField\n/dev/ttyS3\nwinLEFT\n-40\nEmpty\n\n"));

  // Forgetting the values in memory makes the next reads depend on the file. The defaults passed
  // there differ from the stored values, so a key that was lost would show.
  EasyPrefs::Reset();
  EasyPrefs::InitPrefFile(Settings::kPrefFileName);
  EXPECT_FALSE(EasyPrefs::GetPrefBoolean("PortCheck", true));
  EXPECT_EQ(EasyPrefs::GetPrefString("PortField", "x"), "/dev/ttyS3");
  EXPECT_EQ(EasyPrefs::GetPrefNumber("winLEFT", 0), -40);
  EXPECT_EQ(EasyPrefs::GetPrefString("Empty", "default"), "");  // present but empty: not the default
}

TEST_F(PrefsTest, HandEditedFileReadsAsStoredAndIsWrittenBackInOrder) {
  // Covers what a hand can leave behind: other letter cases, a key the program does not know, a
  // key given twice, numbers with stray text, and a last key with neither value nor line feed.
  writeFile(prefsPath(),
            "PORTFIELD\n/dev/ttyS1\n"
            "Unknown\nkeep me\n"
            "VERBOSE\nTRUE\n"
            "Network\n1\n"
            "AdvancedMode\nyes\n"
            "NetworkPort\nabc\n"
            "Tab\n3.9\n"
            "PortField\n/dev/second\n"
            "winLEFT\n  -12.7px\n"
            "Odd");
  EasyPrefs::InitPrefFile(Settings::kPrefFileName);

  // One row holds what the three getters must make of the same stored text, since the store keeps
  // text and converts it when read.
  struct Read {
    const char* key;
    QString asString;
    qint64 asNumber;
    bool asBoolean;
  };
  const Read reads[] = {
      {"PortField", "/dev/ttyS1", 0, false},  // the first of two keys, in any letter case
      {"Verbose", "TRUE", 0, true},
      {"network", "1", 1, false},             // the digit one is not true
      {"AdvancedMode", "yes", 0, false},
      {"NetworkPort", "abc", 0, false},       // letters read as 0, not as the default
      {"Tab", "3.9", 3, false},
      {"winLEFT", "  -12.7px", -12, false},   // truncated toward zero
      {"Odd", "", 0, false},                  // an odd last line is a key with an empty value
      {"Unknown", "keep me", 0, false},
  };
  for (const Read& r : reads) {
    // Names the key in a failure message, as the checks below are shared by all the rows.
    SCOPED_TRACE(r.key);
    // The defaults are picked to stand out: no row expects "default" or 1500, and just the Verbose
    // row expects true. A getter that fell back to its default for text it cannot convert would
    // fail here.
    EXPECT_EQ(EasyPrefs::GetPrefString(r.key, "default"), r.asString);
    EXPECT_EQ(EasyPrefs::GetPrefNumber(r.key, 1500), r.asNumber);
    EXPECT_EQ(EasyPrefs::GetPrefBoolean(r.key, true), r.asBoolean);
  }
  // The default applies when the key is absent, in contrast to NetworkPort above, whose letters
  // give 0.
  EXPECT_EQ(EasyPrefs::GetPrefNumber("Absent", 1500), 1500);
  EXPECT_TRUE(EasyPrefs::GetPrefBoolean("Absent", true));

  EasyPrefs::SetPrefString("portfield", "/dev/new");  // updates the first, keeps "PORTFIELD"
  EasyPrefs::SetPrefBoolean("Verbose", false);
  // A key not yet in the store goes to the end, so it follows "Odd" in the file.
  EasyPrefs::SetPrefNumber("First", 1);
  ASSERT_TRUE(EasyPrefs::WritePrefsFile());
  // Entries that were not set come back with their text untouched, such as the blanks before
  // -12.7px. "Odd" gains an empty value line; without it the next line, "First", would be read as
  // its value.
  EXPECT_EQ(readAll(prefsPath()),
            QByteArray("PORTFIELD\n/dev/new\n"
                       "Unknown\nkeep me\n"
                       "VERBOSE\nfalse\n"
                       "Network\n1\n"
                       "AdvancedMode\nyes\n"
                       "NetworkPort\nabc\n"
                       "Tab\n3.9\n"
                       "PortField\n/dev/second\n"
                       "winLEFT\n  -12.7px\n"
                       "Odd\n\n"
                       "First\n1\n"));
}

TEST_F(PrefsTest, LineBreaksInValuesBecomeBlanksAndWindowsLineEndsAreRead) {
  // The carriage returns must be gone from keys as well as values: a key stored as
  // "Macro1Button\r" would not be found under its plain name.
  writeFile(prefsPath(), "Macro1Button\r\nTune\r\nMacro1Command\r\n^an;\r\n");
  EasyPrefs::InitPrefFile(Settings::kPrefFileName);
  EXPECT_EQ(EasyPrefs::GetPrefString("Macro1Button", ""), "Tune");
  EXPECT_EQ(EasyPrefs::GetPrefString("Macro1Command", ""), "^an;");

  // A line break inside a value would shift every later key and value by a line. Each break
  // becomes one blank: the line feed after ^an; one, the pair after ^on1; together one, and the
  // lone carriage return at the end one.
  EasyPrefs::SetPrefString("Macro2Command", "^an;\n^on1;\r\n^bpt11;\r");
  ASSERT_TRUE(EasyPrefs::WritePrefsFile());
  EasyPrefs::Reset();
  EasyPrefs::InitPrefFile(Settings::kPrefFileName);
  EXPECT_EQ(EasyPrefs::GetPrefString("Macro2Command", ""), "^an; ^on1; ^bpt11; ");
  // Had a break reached the file, pieces of the command would turn up here as keys.
  EXPECT_EQ(keysOf(readAll(prefsPath())), QStringList({"Macro1Button", "Macro1Command", "Macro2Command"}));
}

TEST_F(PrefsTest, FileThatCannotBeReadIsNeverOverwritten) {
  // A folder where the file should be: nothing loads, and the write must not pretend success.
  ASSERT_TRUE(QDir().mkpath(prefsPath()));
  EasyPrefs::InitPrefFile(Settings::kPrefFileName);
  EXPECT_EQ(EasyPrefs::GetPrefString("PortField", "dflt"), "dflt");
  // Setting still works in memory; it is the write that has to refuse, because the store could not
  // read what stands at that path.
  EasyPrefs::SetPrefString("PortField", "/dev/ttyS0");
  EXPECT_FALSE(EasyPrefs::WritePrefsFile());
  // The write may not clear the way by removing or replacing the folder.
  EXPECT_TRUE(QFileInfo(prefsPath()).isDir());
}

TEST_F(PrefsTest, MissingConfigFolderIsCreated) {
  // Takes away the folder itself, so binding the store has to create both the folder and the empty
  // file in it.
  ASSERT_TRUE(QDir(home.configPath()).removeRecursively());
  EasyPrefs::InitPrefFile(Settings::kPrefFileName);
  EXPECT_TRUE(QFile::exists(prefsPath()));
  EasyPrefs::SetPrefNumber("Tab", 2);
  EXPECT_TRUE(EasyPrefs::WritePrefsFile());
  EXPECT_EQ(readAll(prefsPath()), QByteArray("Tab\n2\n"));
}

// SetUp has reset the store and nothing has bound it to a file, so the write has no path and must
// report failure.
TEST_F(PrefsTest, UnboundStoreWritesNothing) { EXPECT_FALSE(EasyPrefs::WritePrefsFile()); }

// The file holds the FTP password; a full disk once left it empty while success was reported.
TEST_F(PrefsTest, TheFileIsTheOwnersAloneAndAFailedWriteKeepsItWholeAndSaysWhy) {
  // The mask 0777 drops the file type bits and keeps the permissions. A failed stat gives 0, which
  // cannot pass for 0600.
  const auto mode = [this] {
    struct stat info {};
    return stat(QFile::encodeName(prefsPath()).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
  };
  // With this mask an ordinarily created file would come out as 0644, so finding 0600 shows that
  // the store narrows the permissions itself. The mask belongs to the whole process, hence the old
  // one is kept to be put back.
  const mode_t oldMask = umask(022);
  EasyPrefs::InitPrefFile(Settings::kPrefFileName);
  EXPECT_EQ(mode(), 0600u) << "created empty at the start";
  EasyPrefs::SetPrefString("FTPPassword", "s3cret");
  ASSERT_TRUE(EasyPrefs::WritePrefsFile());
  umask(oldMask);
  EXPECT_EQ(mode(), 0600u);

  // These entries come to more than 3,000 bytes, far beyond the 64 that FileSizeLimit is given
  // below, so the write has to fail.
  for (int i = 0; i < 100; ++i) EasyPrefs::SetPrefString(QString("Key%1").arg(i), "a value long enough to fill");
  QString reason;
  {
    // The inner block keeps the limit in force for this one write, so the checks after it and the
    // test's own output run without it.
    FileSizeLimit full(64);
    EXPECT_FALSE(EasyPrefs::WritePrefsFile(&reason));
  }
  EXPECT_EQ(reason, "File too large");
  // The earlier contents are still there in full: the failed write neither emptied the file nor
  // left part of the new text in it.
  EXPECT_EQ(readAll(prefsPath()), "FTPPassword\ns3cret\n");
}

// Lines end at a line feed (a carriage return before it belongs to the line end); a lone
// carriage return is a byte of its line and a byte-order mark no part of the first key. Read,
// written and read again, every file means what it meant, and a file this store wrote is
// written back byte for byte.
TEST_F(PrefsTest, AFileReadBackKeepsItsMeaningAndTheStoreWritesNoByteOrderMark) {
  // A row gives the bytes on disk, the pairs they must be read as, and the bytes the store must
  // write for those pairs.
  struct Case {
    const char* name;
    QByteArray file;
    Pairs pairs;
    QByteArray written;
  };
  // The rows set apart what belongs to a line and what does not. In "A\rB\n" the carriage return
  // stays, in "A\r\r\n" both go because they lead up to the line feed. Marks before the first key
  // are dropped, even two, but one that starts a value is kept. Four lines of which just the third
  // has text give a pair with an empty key and value, then Tab with an empty value.
  const Case cases[] = {
      {"lone carriage return in a key and a value", "A\rB\nx\ry\nC\nz\n", {{"A\rB", "x\ry"}, {"C", "z"}},
       "A\rB\nx\ry\nC\nz\n"},
      {"byte-order mark before the first key", "\xEF\xBB\xBFVerbose\ntrue\n", {{"Verbose", "true"}},
       "Verbose\ntrue\n"},
      {"two byte-order marks", "\xEF\xBB\xBF\xEF\xBB\xBFVerbose\ntrue\n", {{"Verbose", "true"}}, "Verbose\ntrue\n"},
      {"byte-order mark and a lone carriage return at the end", "\xEF\xBB\xBFTab\n3\r", {{"Tab", "3"}}, "Tab\n3\n"},
      {"carriage return and line feed", "Tab\r\n2\r\nFirst\r\n1\r\n", {{"Tab", "2"}, {"First", "1"}},
       "Tab\n2\nFirst\n1\n"},
      // Found by the fuzzer: a mark at the start of a later line lost one of its bytes' worth at every save.
      {"byte-order mark starting a value", "Tab\n\xEF\xBB\xBFx\n", {{"Tab", u"\uFEFFx"_qs}}, "Tab\n\xEF\xBB\xBFx\n"},
      {"carriage returns ending a line", "A\r\r\nx\r\r\r\n", {{"A", "x"}}, "A\nx\n"},
      {"odd last line", "Tab\n2\nFirst", {{"Tab", "2"}, {"First", ""}}, "Tab\n2\nFirst\n\n"},
      {"no line feed at the end", "Tab\n2", {{"Tab", "2"}}, "Tab\n2\n"},
      {"empty lines", "\n\nTab\n\n", {{"", ""}, {"Tab", ""}}, "\n\nTab\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeFile(prefsPath(), c.file);
    // Round 0 reads the given bytes and round 1 the bytes the store wrote, both against the same
    // expectations, so a meaning that drifts with each save is caught.
    for (int round = 0; round < 2; ++round) {
      EasyPrefs::Reset();
      EasyPrefs::InitPrefFile(Settings::kPrefFileName);
      Pairs read;
      // The marker tells a lost key from one with an empty value. A surplus pair would not show in
      // this list, but it would in the written bytes compared below.
      for (const auto& [key, value] : c.pairs) read.append({key, EasyPrefs::GetPrefString(key, "<absent>")});
      EXPECT_EQ(read, c.pairs);
      ASSERT_TRUE(EasyPrefs::WritePrefsFile());
      EXPECT_EQ(readAll(prefsPath()), c.written);
    }
  }
  // The fuzzer's inputs, as it found them: once written by the store, a file stays as it is.
  const QByteArray found[] = {
      QByteArray("\n\n\0\xEF\n\n\x01)\xF6\x8C\n\nx\n\n\n\n\n\n\n\xEF\xBB\xBF\xEF\xBB\xBF\xFF\xFF\xFF\xFF\xFF\x10\0x(", 35),
      QByteArray("\x01\0\nx\n\r\r\xEF\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r\r", 24),
  };
  // The lengths are passed along with these inputs because they contain zero bytes, at which a
  // QByteArray made from a plain string would end.
  for (const QByteArray& input : found) {
    writeFile(prefsPath(), input);
    QByteArray written;
    // The first round may tidy the input, so there is nothing to compare yet. Rounds 1 and 2 must
    // each reproduce the file the round before them wrote.
    for (int round = 0; round < 3; ++round) {
      EasyPrefs::Reset();
      EasyPrefs::InitPrefFile(Settings::kPrefFileName);
      ASSERT_TRUE(EasyPrefs::WritePrefsFile());
      if (round > 0) EXPECT_EQ(readAll(prefsPath()), written) << "round " << round;
      written = readAll(prefsPath());
    }
  }
}

// The start-up's reads and the shutdown's writes, on the shared main window.
class SettingsTest : public PrefsTest {
protected:
  // The main window is shared and may hold macros and an agreement from its opening or from an
  // earlier test. Both lists start empty so that the sixteen entries counted later come from the
  // read under test.
  void SetUp() override {
    PrefsTest::SetUp();
    window = Window1::instance();
    window->mCommandMacroButtonText.clear();
    window->mCommandMacroCommandText.clear();
    window->m_Agree = false;
  }
  // The window is not deleted, just put back to a neutral state, and the base class resets the
  // store last.
  void TearDown() override {
    window->mCommandMacroButtonText.clear();
    window->mCommandMacroCommandText.clear();
    window->m_Agree = false;
    PrefsTest::TearDown();
  }
  // Borrowed from the shared instance; the fixture does not own it.
  Window1* window = nullptr;
};

TEST_F(SettingsTest, EmptyStoreGivesStartupDefaults) {
  EasyPrefs::InitPrefFile(Settings::kPrefFileName);
  // A value other than the default shows that the read really assigns page 0 and does not merely
  // leave the old page standing.
  Globals::m_TabPanel = 4;
  Settings::readStartupSettings(*window);
  EXPECT_EQ(Globals::m_PortField, "/dev/ttyUSB0");
  EXPECT_FALSE(Globals::m_PortCheck);
  EXPECT_EQ(window->m_Port, -1);
  EXPECT_EQ(window->m_portName, "");
  EXPECT_EQ(Globals::m_FolderPath, "");
  EXPECT_FALSE(Globals::m_Verbose);
  EXPECT_FALSE(Globals::m_Networked);
  EXPECT_EQ(Globals::m_IP, "192.168.1.100");
  EXPECT_EQ(Globals::m_PortNum, 1500);
  EXPECT_EQ(Globals::m_TabPanel, 0);
  EXPECT_EQ(Globals::m_FirmwareStatus, "Unknown");
  // These sizes are asserted, not just expected, because first() and last() below need lists that
  // are not empty.
  ASSERT_EQ(window->mCommandMacroButtonText.size(), 16);
  ASSERT_EQ(window->mCommandMacroCommandText.size(), 16);
  EXPECT_EQ(window->mCommandMacroButtonText.first(), "Macro 1");
  EXPECT_EQ(window->mCommandMacroButtonText.last(), "Macro 16");
  EXPECT_EQ(window->mCommandMacroCommandText.last(), "");
  // With no window keys stored, the rectangle passed in comes back unchanged.
  EXPECT_EQ(Settings::readWindowGeometry(QRect(10, 20, 600, 540)), QRect(10, 20, 600, 540));
  EXPECT_EQ(Settings::readFirst(), 0);
  EXPECT_EQ(Settings::firmwareServer(), "ftp.brantoke.com");
  EXPECT_EQ(Settings::ftpPassword(), "qlx3742utility@localhost");
}

TEST_F(SettingsTest, SavedPageOutsideTheFivePagesIsThePortPage) {
  // Pages run from 0 to 4: 5 is the first one too high, -1 lies just below, and 99 is far out.
  for (const char* saved : {"5", "-1", "99"}) {
    EasyPrefs::Reset();
    writeFile(prefsPath(), QByteArray("Tab\n") + saved + "\n");
    EasyPrefs::InitPrefFile(Settings::kPrefFileName);
    // Every round reads into the same window, so the lists are emptied again as SetUp does.
    window->mCommandMacroButtonText.clear();
    window->mCommandMacroCommandText.clear();
    Settings::readStartupSettings(*window);
    EXPECT_EQ(Globals::m_TabPanel, 0) << saved;
  }
}

TEST_F(SettingsTest, ShutdownWritesItsKeysInOrderAndTheNextStartReadsThemBack) {
  EasyPrefs::InitPrefFile(Settings::kPrefFileName);
  Settings::readStartupSettings(*window);
  // The values set here differ from the start-up defaults checked in
  // EmptyStoreGivesStartupDefaults, so a setting that was not saved cannot come back looking
  // right.
  Globals::m_PortCheck = true;
  Globals::m_PortField = "/dev/ttyACM0";
  Globals::m_TabPanel = 2;
  Globals::m_FolderPath = "/home/op/fw/";
  Globals::m_ConfigFolderPath = "/home/op/cfg/";
  Globals::m_FaultFolderPath = "/home/op/faults/";
  Globals::m_Verbose = true;
  Globals::m_AdvancedMode = true;
  window->m_Port = 1;
  window->m_portName = "/dev/ttyUSB1";
  window->m_Agree = true;
  // One entry from each end of the lists: index 15 is stored as Macro16Button and index 0 as
  // Macro1Command.
  window->mCommandMacroButtonText[15] = "Last";
  window->mCommandMacroCommandText[0] = "^an;";
  // This puts the values into the store; the write that follows takes them to the file.
  Settings::storeShutdownSettings(*window, QRect(30, 40, 610, 550));
  ASSERT_TRUE(EasyPrefs::WritePrefsFile());

  // The comparison is exact, so a key added by the start-up's reads would fail it too. "First" is
  // in the list because m_Agree was set above. The window keys go left, width, top, height, not in
  // the order of QRect's arguments.
  QStringList expected = {"PortCheck", "PortField", "winLEFT", "winWIDTH", "winTOP", "winHEIGHT", "First",
                          "Tab", "FolderPath", "ConfigFolderPath", "FaultFolderPath", "Port", "PortName",
                          "Verbose", "AdvancedMode"};
  for (int n = 1; n <= 16; ++n) expected << QString("Macro%1Button").arg(n);
  for (int n = 1; n <= 16; ++n) expected << QString("Macro%1Command").arg(n);
  EXPECT_EQ(keysOf(readAll(prefsPath())), expected);

  // Every value the re-read must bring back is changed first, so a key misspelt on either side shows.
  Globals::m_PortCheck = false;
  Globals::m_PortField.clear();
  Globals::m_TabPanel = 0;
  Globals::m_FolderPath.clear();
  Globals::m_ConfigFolderPath.clear();
  Globals::m_FaultFolderPath.clear();
  Globals::m_Verbose = false;
  Globals::m_AdvancedMode = false;
  window->m_portName.clear();
  window->mCommandMacroButtonText.clear();
  window->mCommandMacroCommandText.clear();
  EasyPrefs::Reset();
  EasyPrefs::InitPrefFile(Settings::kPrefFileName);
  Settings::readStartupSettings(*window);
  EXPECT_TRUE(Globals::m_PortCheck);
  EXPECT_EQ(Globals::m_PortField, "/dev/ttyACM0");
  EXPECT_EQ(Globals::m_TabPanel, 2);
  EXPECT_EQ(Globals::m_FolderPath, "/home/op/fw/");
  EXPECT_EQ(Globals::m_ConfigFolderPath, "/home/op/cfg/");
  EXPECT_EQ(Globals::m_FaultFolderPath, "/home/op/faults/");
  EXPECT_TRUE(Globals::m_Verbose);
  EXPECT_TRUE(Globals::m_AdvancedMode);
  EXPECT_EQ(window->m_portName, "/dev/ttyUSB1");
  EXPECT_EQ(window->mCommandMacroButtonText[15], "Last");
  EXPECT_EQ(window->mCommandMacroCommandText[0], "^an;");
  // An empty rectangle as the fallback means that all four numbers must come from the file.
  EXPECT_EQ(Settings::readWindowGeometry(QRect()), QRect(30, 40, 610, 550));
  EXPECT_EQ(Settings::readFirst(), 1);
}

// Without agreement the key is left out altogether, not stored as 0, and a later readFirst falls
// back to 0.
TEST_F(SettingsTest, FirstIsWrittenOnlyAfterAgreeing) {
  EasyPrefs::InitPrefFile(Settings::kPrefFileName);
  Settings::readStartupSettings(*window);
  window->m_Agree = false;
  Settings::storeShutdownSettings(*window, QRect(0, 0, 600, 540));
  ASSERT_TRUE(EasyPrefs::WritePrefsFile());
  EXPECT_FALSE(keysOf(readAll(prefsPath())).contains("First"));
}

}  // namespace

namespace {

TEST_F(SettingsTest, FirmwareServerAndPasswordAreReadAtUseAndAHandSetValueIsKept) {
  EasyPrefs::InitPrefFile(Settings::kPrefFileName);
  // Set after binding and without a start-up read, so the check below shows that the server is
  // looked up in the store at the moment of the call.
  EasyPrefs::SetPrefString("firmwareserver", "ftp://127.0.0.1:2121");
  EXPECT_EQ(Settings::firmwareServer(), "ftp://127.0.0.1:2121") << "keys ignore letter case";
  EXPECT_EQ(Settings::ftpPassword(), "qlx3742utility@localhost");
  // A full start and shutdown must not drop a stored key that is missing from the shutdown's own
  // list.
  Settings::readStartupSettings(*window);
  Settings::storeShutdownSettings(*window, QRect(0, 0, 600, 540));
  ASSERT_TRUE(EasyPrefs::WritePrefsFile());
  EasyPrefs::Reset();
  EasyPrefs::InitPrefFile(Settings::kPrefFileName);
  EXPECT_EQ(Settings::firmwareServer(), "ftp://127.0.0.1:2121");
  EXPECT_EQ(Settings::ftpPassword(), "qlx3742utility@localhost");
  // Only a value set by hand is stored: the shutdown writes exactly its own list.
  EXPECT_FALSE(keysOf(readAll(prefsPath())).contains("FTPPassword"));
}

}  // namespace
