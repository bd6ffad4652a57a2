// What both download roads (curl and the FTP kit) share, tested once over each: names in the
// server's listing that are not exactly a firmware image's or the notes' are never fetched.
#include "FilesFixture.h"
#include "FtpTestServer.h"

#include <QDir>
#include <QFileInfo>

#include "core/EasyPrefs.h"
#include "firmware/FirmwareState.h"
#include "firmware/FtpRoad.h"

namespace files {
namespace {

class DownloadRoads : public FilesTest {
protected:
  void SetUp() override {
    FilesTest::SetUp();
    writeFile(inFolder("qlx3742fw125.hex"), validImage(0x25));
  }
  // The folder holding 1.25 and nothing fetched yet, as the program starts.
  void freshStart() {
    Globals::mRETR = false;
    window->Checklocalfiles();
    window->hmcuVersion = "125";
  }
  void TearDown() override {
    delete FTP::Session.data();
    EasyPrefs::Reset();
    FilesTest::TearDown();
  }
};

TEST_F(DownloadRoads, HostileNamesInTheListingAreIgnored) {
  struct Road {
    const char* name;
    std::function<void(Window1*)> run;
  };
  const Road roads[] = {
      {"FTP road", [](Window1* w) { w->DoMacDownload(); }},
      {"curl road", [](Window1* w) { w->DoDownLoad(); }},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    freshStart();
    FtpTestServer server;
    ASSERT_TRUE(server.start({.cut = false,
                              .listing = "../qlx3742fw300.hex\r\nqlx3742fw 301.hex\r\nqlx3742fw302.hex;rm -rf x\r\n"
                                         "-oqlx3742fw303.hex\r\nqlx3742fw/304.hex\r\nQLX3742FW130.HEX \r\n"
                                         "qlx3742fw0130.hex\r\nqlx3742fw999/qlx3742fw999.hex\r\n"}))
        << "the test FTP server needs Debian's python3-pyftpdlib (tools/deps.sh)";
    EasyPrefs::SetPrefString("FirmwareServer", server.url());
    server.put("QLX3742FW130.HEX", validImage(0x30));
    server.put("qlx3742fwnotes.rtf", releaseNotes());
    connectAmplifier("01.30");

    road.run(window);
    EXPECT_EQ(server.commands().filter("RETR").size(), 2);
    EXPECT_EQ(entriesOf(folder), QStringList({"QLX3742FW130.HEX", "qlx3742fw125.hex", "qlx3742fwnotes.rtf"}));
    EXPECT_EQ(readFile(inFolder("QLX3742FW130.HEX")), validImage(0x30)) << "fetched under its name exactly as listed";
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(folder).dir().absolutePath() + "/qlx3742fw300.hex"));

    // The next road starts from the same folder, with a server of its own.
    window->DataIO1()->Close();
    QFile::remove(inFolder("QLX3742FW130.HEX"));
    QFile::remove(inFolder("qlx3742fwnotes.rtf"));
    delete FTP::Session.data();
  }
}

}  // namespace
}  // namespace files
