// Finding the newest local image: the naming rules, regular files only, and the fall-back to the default folder.
#include "FilesFixture.h"

#include "firmware/FirmwareState.h"
#include "support/TempHome.h"

namespace files {
namespace {

// Runs the window's search for a local firmware image against temporary folders and compares its
// choice, labels, shared state and messages. The first test hands bare name lists to
// GetNewestVersion. The others go through Checklocalfiles, which reads Globals::m_FolderPath and
// leaves its result in the labels, in hmcuVersion and in the VersionedFilename fields. A folder
// path that cannot be used is replaced by the default below the home folder, and the search goes
// on there.
TEST_F(FilesTest, NewestVersionFollowsTheNamingAndNumberRules) {
  struct Case {
    const char* name;
    QStringList names;
    // The version keeps the file name's spelling although the comparison is by number: 0126 keeps
    // its zero and 126b its tail, and 0125 ties with 125, so the first in the list stays.
    QString version;
    qint64 index;
  };
  const Case cases[] = {
      {"mixed case and leading zeros", {"qlx3742fw125.hex", "QLX3742FW0126.HEX"}, "0126", 1},
      {"ties keep the earlier", {"qlx3742fw0125.hex", "qlx3742fw125.hex"}, "0125", 0},
      {"a tail after the number", {"qlx3742fw125.hex", "qlx3742fw126b.hex"}, "126b", 1},
      {"no number, other ends", {"qlx3742fw.hex", "qlx3742fwbeta.hex", "qlx3742fw126.hex.bak"}, "", -1},
      {"release notes only", {"qlx3742fwnotes.rtf"}, "", -1},
      {"other prefix", {"qlx3743fw200.hex", "fw200.hex"}, "", -1},
      {"nothing", {}, "", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The call writes index only when a name wins, so this -1 must survive the rows without a
    // choice. Setting it per row keeps an earlier row's result out.
    qint64 index = -1;
    EXPECT_EQ(window->GetNewestVersion("qlx3742fw", c.names, index), c.version);
    EXPECT_EQ(index, c.index) << "untouched when nothing is chosen";
  }
}

TEST_F(FilesTest, DiscoveryShowsTheNewestRegularImageOfTheFolder) {
  struct Case {
    const char* name;
    QStringList files;
    QStringList folders;
    // The label shows four digits in pairs: 125 and 0125 both become 01.25, and 126b loses its
    // tail to become 01.26.
    const char* available;
    const char* chosen;
    const char* version;
  };
  const Case cases[] = {
      {"mixed case, leading zeros", {"qlx3742fw125.hex", "QLX3742FW0126.HEX"}, {}, "01.26", "QLX3742FW0126.HEX", "0126"},
      {"equal versions: name order", {"qlx3742fw125.hex", "qlx3742fw0125.hex"}, {}, "01.25", "qlx3742fw0125.hex", "0125"},
      {"126b counts as 126", {"qlx3742fw125.hex", "qlx3742fw126b.hex"}, {}, "01.26", "qlx3742fw126b.hex", "126b"},
      {"non-images", {"qlx3742fw.hex", "qlx3742fwbeta.hex", "qlx3742fw126.hex.bak", "qlx3742fwnotes.rtf"}, {},
       "Missing", "-", ""},
      {"a sub-folder is no image", {"qlx3742fw125.hex"}, {"qlx3742fw130.hex"}, "01.25", "qlx3742fw125.hex", "125"},
      {"empty folder", {}, {}, "Missing", "-", ""},
  };
  // The same window serves all rows, so a row without an image also proves that "Missing", "-" and
  // the empty version replace what the row before left behind.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    // Files are created in the row's order, yet in the tie the second one written wins: by name
    // qlx3742fw0125.hex sorts before qlx3742fw125.hex.
    for (const QString& name : c.files) writeFile(dir.filePath(name), validImage());
    for (const QString& name : c.folders) QDir(dir.path()).mkdir(name);
    Globals::m_FolderPath = dir.path() + "/";
    // Starting from the wrong state makes the check below fail if the search leaves the button
    // alone.
    window->SendQLX3742Button()->setEnabled(QString(c.version).isEmpty());  // the opposite of the outcome
    window->Checklocalfiles();
    EXPECT_EQ(window->MCUavailableText()->text(), c.available);
    EXPECT_EQ(VersionedFilename::m_mstrPath, c.chosen);
    EXPECT_EQ(window->hmcuVersion, c.version);
    EXPECT_EQ(window->SendQLX3742Button()->isEnabled(), !QString(c.version).isEmpty());
    EXPECT_EQ(window->HasRequiredFiles(), !QString(c.version).isEmpty());
    EXPECT_EQ(VersionedFilename::m_strpath, c.chosen);
    EXPECT_EQ(window->FolderPath()->text(), dir.path() + "/");
    EXPECT_EQ(Globals::m_FolderPath, dir.path() + "/");
  }
  // An empty folder is still a valid one: it gives "Missing" without a beep, a message or the
  // fall-back.
  EXPECT_EQ(beeps, 0);
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_TRUE(status.lines().isEmpty()) << "discovery writes no log line";
}

TEST_F(FilesTest, AFolderThatIsGoneFallsBackToTheDefaultFolder) {
  TempHome home;
  const QString defaultFolder = home.path() + "/Brantoke/QLX3742_Firmware/";
  struct Case {
    const char* name;
    QString configured;
    bool defaultHoldsImage;
  };
  QTemporaryDir plainFile;
  // With a slash appended, this file's path looks like a folder but is none.
  writeFile(plainFile.filePath("not-a-folder"), "x");
  const Case cases[] = {
      {"deleted folder, default created", QDir::tempPath() + "/qlx-deleted-folder-that-is-not-there/", false},
      {"empty path, default already there", QString(), true},
      {"a file, not a folder", plainFile.filePath("not-a-folder") + "/", true},
      {"a relative path", "Brantoke/QLX3742_Firmware/", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one home folder. Removing the default here keeps an image from an earlier row
    // from being found.
    QDir(home.path() + "/Brantoke").removeRecursively();
    if (c.defaultHoldsImage) writeFile(defaultFolder + "qlx3742fw140.hex", validImage());
    beeps = 0;
    messages.clear();
    Globals::m_FolderPath = c.configured;
    window->Checklocalfiles();
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(messages, QStringList{"The firmware folder path is invalid.  It will be set to the default."});
    // In the first row nothing was written below the home folder, so the search itself must have
    // created the default.
    EXPECT_TRUE(QFileInfo(defaultFolder).isDir());
    EXPECT_EQ(Globals::m_FolderPath, defaultFolder);
    EXPECT_EQ(window->FolderPath()->text(), defaultFolder);
    // The same call goes on to search the default folder: qlx3742fw140.hex there shows as 01.40.
    EXPECT_EQ(window->MCUavailableText()->text(), c.defaultHoldsImage ? "01.40" : "Missing");
  }
}

TEST_F(FilesTest, WithoutAHomeFolderNothingChanges) {
  TempHome home;
  writeFile(inFolder("qlx3742fw125.hex"), validImage());
  window->Checklocalfiles();
  // HOME now names a folder that does not exist, and creating the default below it is expected to
  // fail.
  qputenv("HOME", (home.path() + "/gone").toUtf8());
  Globals::m_FolderPath = "/qlx-no-such-folder/";
  window->Checklocalfiles();
  // One beep for each of the two messages; the first search, in a good folder, adds none.
  EXPECT_EQ(beeps, 2);
  EXPECT_EQ(messages, QStringList({"The firmware folder path is invalid.  It will be set to the default.",
                                   "Unable to create default folder.. Something appears to wrong with your hard drive!! "
                                   "You may be out of disk space."}));
  // When the fall-back fails too, the bad path stays in the global, while the label and the chosen
  // image keep the first search's result.
  EXPECT_EQ(Globals::m_FolderPath, "/qlx-no-such-folder/");
  EXPECT_EQ(window->FolderPath()->text(), folder);
  EXPECT_EQ(window->MCUavailableText()->text(), "01.25");
  EXPECT_EQ(VersionedFilename::m_mstrPath, "qlx3742fw125.hex");
  EXPECT_EQ(window->hmcuVersion, "125");
}

}  // namespace
}  // namespace files
