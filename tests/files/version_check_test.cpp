// The version check against the simulated amplifier, and the new-firmware notice with its beep, window and log line.
#include "FilesFixture.h"

#include "core/App.h"
#include "firmware/DeviceReport.h"
#include "firmware/FirmwareState.h"
#include "link/LinkState.h"

namespace files {
namespace {

// Drives the main window's version check and its new-firmware notice. CheckQLX3742Version asks the
// simulated amplifier and leaves its answer in the installed label, the title, the buttons and the
// status lines. CheckNewVersion needs no device: it works from the installed and available labels,
// Globals::m_FirmwareStatus and mStartup, so the notice tests set these by hand before the call. A
// NoticeWatcher lets those tests look at the notice while it is open.
class VersionCheckTest : public FilesTest {
protected:
  QString title() const { return window->windowTitle(); }
  const QString version = App::ShortVersion();
};

TEST_F(VersionCheckTest, MainFirmwareOnTheNetworkShowsRevisionSerialAndAddress) {
  connectAmplifier("01.25");
  sim.setSerialNumber("123");
  // The image has the amplifier's own version. Sending it must still be possible, and no message
  // may appear.
  writeFile(inFolder("qlx3742fw125.hex"), validImage());
  window->Checklocalfiles();
  // Switched off after the local search, so the enabled state at the end can only come from the
  // version check.
  window->SendQLX3742Button()->setEnabled(false);
  EXPECT_TRUE(window->CheckQLX3742Version());
  EXPECT_EQ(status.lines(), QStringList{QString("QLX3742 MCU revision 01.25. Network 127.0.0.1:%1.").arg(sim.tcpPort())});
  EXPECT_EQ(window->MCUinstalledText()->text(), "01.25");
  // The title pads the serial number to five digits: 123 becomes 00123.
  EXPECT_EQ(title(), QString("Brantoke QLX3742 Utility v%1 - S/N 00123 on 127.0.0.1:%2").arg(version).arg(sim.tcpPort()));
  EXPECT_TRUE(window->SendQLX3742Button()->isEnabled());
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(VersionCheckTest, TheSerialTitleNamesThePortInUseAndItsSpeed) {
  // The title and the state line are built from these globals and the port controls, so no link
  // has to be open.
  Globals::m_Networked = false;
  Globals::m_SerialNumber = 7;
  Globals::m_dwBaudRate = 38400;
  window->PortField()->setText("/dev/ttyUSB7");
  // PortCheck decides where the port name comes from: set, it is the typed PortField; cleared, the
  // text of SerialPortMenu.
  window->PortCheck()->setValue(true);
  EXPECT_EQ(DeviceReport::connectedTitle(*window),
            QString("Brantoke QLX3742 Utility v%1 - S/N 00007 on /dev/ttyUSB7 at 38400 bps").arg(version));
  window->PortCheck()->setValue(false);
  EXPECT_EQ(DeviceReport::connectedTitle(*window),
            QString("Brantoke QLX3742 Utility v%1 - S/N 00007 on %2 at 38400 bps").arg(version, window->SerialPortMenu()->text()));

  // The serial revision line writes the speed with "#####".
  Globals::m_FirmwareStatus = "Main";
  Globals::m_strMcuVersion = "01.25";
  DeviceReport::writeStateLine(true);
  EXPECT_EQ(status.lines(), QStringList{"QLX3742 MCU revision 01.25. Serial port speed 38400 bps."});
}

TEST_F(VersionCheckTest, ASilentDeviceIsNotRespondingAndKeepsTheTitle) {
  connectAmplifier();
  // The silence begins after the link stands, so the check fails for want of a reply and not for
  // want of a connection.
  sim.setSilent(true);
  // A marker text: a check without a reply must not touch the title.
  window->setWindowTitle("before");
  window->MCUinstalledText()->setText("01.20");
  window->mStartup = true;
  EXPECT_FALSE(window->CheckQLX3742Version());
  EXPECT_EQ(window->MCUinstalledText()->text(), "01.20") << "at start-up the label keeps its text";
  window->mStartup = false;
  EXPECT_FALSE(window->CheckQLX3742Version());
  EXPECT_EQ(window->MCUinstalledText()->text(), "---");
  // Both checks write the line; start-up changes only what happens to the installed label.
  EXPECT_EQ(status.lines(), QStringList({"QLX3742 is not responding.", "QLX3742 is not responding."}));
  EXPECT_EQ(title(), "before");
  EXPECT_FALSE(window->SendQLX3742Button()->isEnabled());
}

TEST_F(VersionCheckTest, TheBootLoaderGetsItsLineAndTheSendButton) {
  connectAmplifier("01.25", SimMode::BootLoader);
  // Disabled first, so the check has to enable it for the boot loader.
  window->SendQLX3742Button()->setEnabled(false);
  EXPECT_TRUE(window->CheckQLX3742Version());
  // The lines below index the list, so the test must stop here if it is empty.
  ASSERT_EQ(status.lines().size(), 1);
  EXPECT_TRUE(status.lines()[0].startsWith("QLX3742 waiting for firmware load. Serial port speed "));
  // The speed itself is not compared, only the text around it. This line ends in "bit/s", where
  // the one for the main firmware says "bps".
  EXPECT_TRUE(status.lines()[0].endsWith(" bit/s"));
  EXPECT_TRUE(window->SendQLX3742Button()->isEnabled());
}

TEST_F(VersionCheckTest, ADeviceThatIsNotTheAmplifierIsRefused) {
  connectAmplifier();
  // The probe sees "QLX3742" somewhere; the identification wants it right at the start.
  sim.updateState([](AmpState& s) { s.identMain = "x^QLX3742;"; });
  window->setWindowTitle("before");
  EXPECT_FALSE(window->CheckQLX3742Version());
  // The message box breaks the sentence over two lines; the status line carries it in one.
  EXPECT_EQ(messages, QStringList{"Connected device does not appear\n to be an Brantoke QLX3742"});
  EXPECT_EQ(status.lines(), QStringList{"Connected device does not appear to be an Brantoke QLX3742"});
  // "N/A" stands for a device that answered wrongly, "---" for one that did not answer.
  EXPECT_EQ(window->MCUinstalledText()->text(), "N/A");
  // Unlike a silent device, a wrong one resets the title to the program's name and version,
  // without serial number or port.
  EXPECT_EQ(title(), "Brantoke QLX3742 Utility Revision " + version);
  EXPECT_FALSE(window->SaveConfig()->isEnabled());
  EXPECT_FALSE(window->CommandMacroButton(15)->isEnabled());
}

TEST_F(VersionCheckTest, NewerFirmwareIsAnnouncedByStateAndStartUp) {
  struct Case {
    const char* name;
    const char* installed;
    const char* available;
    const char* state;
    bool startup;
    int beeps;
    int notices;
    // The log line does not depend on the beep and the window. At start-up and in the boot loader
    // it appears alone; with newer firmware and the main firmware running, all three come.
    bool logged;
  };
  const Case cases[] = {
      {"newer, main firmware", "01.25", "01.26", "Main", false, 1, 1, true},
      {"newer at start-up", "01.25", "01.26", "Main", true, 0, 0, true},
      {"equal is not newer", "01.26", "01.26", "Main", false, 0, 0, false},
      {"older", "01.27", "01.26", "Main", false, 0, 0, false},
      {"no local image", "01.25", "Missing", "Main", false, 0, 0, false},
      {"boot loader, empty label", "", "01.26", "Bootloader", false, 0, 0, true},
      {"boot loader, other spelling", "01.25", "01.26", "BootLoader", false, 0, 0, true},
      {"no state", "01.25", "01.26", "Unknown", false, 0, 0, false},
      {"unreadable revision", "N/A", "01.26", "Main", false, 0, 0, false},
      {"no device", "---", "01.26", "Main", false, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new watcher per row, so its count covers that row's notice only.
    NoticeWatcher notices(status);
    beeps = 0;
    status.clear();
    window->MCUinstalledText()->setText(c.installed);
    window->MCUavailableText()->setText(c.available);
    // Both boot loader spellings count. In that state an empty installed label does not stop the
    // log line, while "Unknown" keeps even a newer image quiet.
    Globals::m_FirmwareStatus = c.state;
    window->mStartup = c.startup;
    window->CheckNewVersion();
    EXPECT_EQ(beeps, c.beeps);
    EXPECT_EQ(notices.shown, c.notices);
    EXPECT_EQ(status.lines(), c.logged ? QStringList{"New firmware is available for your QLX3742"} : QStringList());
    EXPECT_TRUE(messages.isEmpty());
  }
}

TEST_F(VersionCheckTest, TheNoticeStandsOverTheMainWindowAndTheLogLineFollowsItsClose) {
  window->setContentGeometry(QRect(100, 80, 600, 540));
  // Lets pending window events take effect before the position is read.
  QApplication::processEvents();
  // Read back instead of taken from the request, as the window system may put the window
  // elsewhere.
  const QPoint content = window->contentGeometry().topLeft();
  NoticeWatcher notices(status);
  QStringList captions;
  QList<QRect> buttons;
  // Runs while the notice is open. It only collects texts and bounds, which are compared after
  // both rounds.
  notices.whileShown = [&](MessageWindow* notice) {
    EXPECT_EQ(notice->windowTitle(), "QLX3742 New Firmware");
    EXPECT_TRUE(notice->isModal());
    captions << notice->StaticText1()->text() << notice->PushButton1()->text() << notice->PushButton2()->text();
    buttons << notice->PushButton1()->bounds() << notice->PushButton2()->bounds();
    EXPECT_FALSE(notice->PushButton1()->isDefault());
  };
  window->MCUinstalledText()->setText("01.25");
  window->MCUavailableText()->setText("01.26");
  Globals::m_FirmwareStatus = "Main";
  for (int round = 0; round < 2; ++round) window->CheckNewVersion();
  EXPECT_EQ(notices.shown, 2) << "a new notice each time, placed afresh";
  // The offset counts from the corner of the main window's content: with that at 100, 80 the
  // notice stands at 157, 205.
  EXPECT_EQ(notices.geometry, QRect(content + QPoint(57, 125), QSize(333, 120)));
  EXPECT_TRUE(notices.logWhileShown.size() == 1) << "only the first round's line while the second notice showed";
  // Each round adds three captions, so the first three belong to the first notice.
  EXPECT_EQ(captions.mid(0, 3), QStringList({"New firmware is available for your QLX3742.", "View Release Notes", "Close"}));
  EXPECT_EQ(buttons.value(0), QRect(14, 86, 163, 30));
  EXPECT_EQ(buttons.value(1), QRect(244, 86, 70, 30));
  EXPECT_EQ(SharedInstance<MessageWindow>::existing(), nullptr) << "discarded when closed";
}

TEST_F(VersionCheckTest, ViewReleaseNotesOpensTheFolderNotesOrSaysTheFolderIsMissing) {
  NoticeWatcher notices(status);
  // Combined over all three notices, so one that closes on the click makes it false for good.
  bool stayedOpen = true;
  notices.whileShown = [&](MessageWindow* notice) {
    notice->PushButton1()->click();
    stayedOpen = stayedOpen && notice->isVisible();
  };
  window->MCUinstalledText()->setText("01.25");
  window->MCUavailableText()->setText("01.26");
  Globals::m_FirmwareStatus = "Main";
  window->CheckNewVersion();
  EXPECT_TRUE(messages.isEmpty()) << "a folder without notes has none to show";
  EXPECT_TRUE(opened.isEmpty());

  const QString folder = Globals::m_FolderPath;
  // A missing folder gives an error that names the notes file, whereas the existing folder without
  // notes above gave no message at all.
  Globals::m_FolderPath = folder + "gone/";
  window->CheckNewVersion();
  EXPECT_EQ(messages, QStringList{"ERROR: File not found! (qlx3742fwnotes.rtf)"});
  EXPECT_TRUE(opened.isEmpty());
  // Back to the real folder, where the notes for the third round are written.
  Globals::m_FolderPath = folder;

  // Drops the error of the second round, so the check below sees only the third.
  messages.clear();
  writeFile(inFolder("qlx3742fwnotes.rtf"), releaseNotes());
  window->CheckNewVersion();
  EXPECT_TRUE(messages.isEmpty());
  EXPECT_EQ(opened, QStringList{inFolder("qlx3742fwnotes.rtf")});
  EXPECT_TRUE(stayedOpen);
}

}  // namespace
}  // namespace files
