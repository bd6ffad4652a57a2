// The Firmware page's folder field and buttons: typed folders, the question, creation, Default, Browse and the two check buttons.
#include "FilesFixture.h"

#include <QFileDialog>
#include <QLabel>
#include <QTest>

#include "core/MyMsgBoxWin.h"
#include "core/MyYesWindow.h"
#include "firmware/FirmwareState.h"
#include "link/LinkState.h"
#include "support/TempHome.h"

namespace files {
namespace {

// Drives the folder field and the buttons around it through the window's own action methods, then
// compares the field's text with Globals::m_FolderPath, the folder in force; in some cases the two
// differ on purpose. Questions and dialogs open inside those calls, so a timer started beforehand
// has to answer them. The image written in SetUp makes 01.25 the available version until a test
// moves the folder and a rescan follows.
class FolderControlsTest : public FilesTest {
protected:
  void SetUp() override {
    FilesTest::SetUp();
    writeFile(inFolder("qlx3742fw125.hex"), validImage());
    window->Checklocalfiles();
    // The focus checks need the field's page in front and the window active, since a hidden or
    // inactive widget does not hold the focus.
    window->TabPanel1()->setValue(1);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  }
  void TearDown() override {
    // The box is a shared instance, so one left open by a test would still be there for the next.
    if (MyMsgBoxWin* box = SharedInstance<MyMsgBoxWin>::existing()) box->PushButton1_Action();
    FilesTest::TearDown();
  }
  // Types text into the folder field and presses key there; answer, when set, answers the question.
  bool typeAndPress(const QString& text, const QString& key, const char* answer = nullptr) {
    window->FolderPath()->setText(text);
    questions = 0;
    // FolderPath_KeyDown does not return while its question is open, so the answer has to come
    // from a timer that fires in the meantime. Being local, the timer ends with this method.
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
      MyYesWindow* box = SharedInstance<MyYesWindow>::existing();
      // The shared box can exist without being shown; only a visible one is a question to count
      // and answer.
      if (!box || !box->isVisible()) return;
      // Counted even when the test expects no question, so an unexpected one shows up. Any answer
      // but "Yes" presses Cancel, and so does a missing one, because a QString made from a null
      // pointer is not "Yes".
      ++questions;
      question = box->LabelText()->text();
      detail = box->LabelText2()->text();
      (QString(answer) == "Yes" ? box->YesButton() : box->CancelButton())->click();
    });
    timer.start();
    // True means the key was used up here, false that it goes on to the field.
    return window->FolderPath_KeyDown(window->FolderPath(), key);
  }
  int questions = 0;
  QString question;
  QString detail;
};

TEST_F(FolderControlsTest, ReturnWithTheFolderUnchangedOnlyMovesTheFocus) {
  window->FolderPath()->setFocus();
  EXPECT_TRUE(typeAndPress(folder, "\r"));
  EXPECT_EQ(questions, 0);
  EXPECT_TRUE(window->TabPanel1()->hasFocus());
  EXPECT_FALSE(typeAndPress(folder, "a")) << "other keys go on as typed";
}

TEST_F(FolderControlsTest, AnExistingTypedFolderIsTakenAsItsAbsolutePath) {
  QTemporaryDir other;
  for (const QString& key : {QString("\r"), QString(QChar(3)), QString("\t")}) {
    // Without this the typed folder would already be in force after the first key, and the later
    // keys would prove nothing.
    Globals::m_FolderPath = folder;
    const bool consumed = typeAndPress(other.path() + "//./", key);
    EXPECT_EQ(consumed, key != "\t") << "Tab lets the focus move on";
    EXPECT_EQ(questions, 0);
    // The path is cleaned and ends in one slash: "/tmp/x//./" becomes "/tmp/x/".
    EXPECT_EQ(Globals::m_FolderPath, other.path() + "/");
    EXPECT_EQ(window->FolderPath()->text(), other.path() + "//./") << "the field keeps what was typed";
  }
  // The other folder holds no image, so a rescan would have changed this to "Missing".
  EXPECT_EQ(window->MCUavailableText()->text(), "01.25") << "nothing is rescanned";
}

TEST_F(FolderControlsTest, ANewFolderIsCreatedLevelByLevelAfterYes) {
  // Two levels are missing here, and the closing slash is left off to show that the program adds
  // it.
  const QString typed = folder + "new/deeper";
  typeAndPress(typed, "\r", "Yes");
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(question, "The folder path entered does not exist\nDo you want to create this folder?");
  EXPECT_EQ(detail, typed + "/");
  EXPECT_TRUE(QFileInfo(typed).isDir());
  EXPECT_EQ(Globals::m_FolderPath, typed + "/");
  EXPECT_EQ(window->FolderPath()->text(), typed + "/") << "rescanned and shown";
  EXPECT_EQ(window->MCUavailableText()->text(), "Missing");

  // A change of letter case names another folder here.
  Globals::m_FolderPath = folder;
  window->Checklocalfiles();
  // "Case" exists when "case" is typed, so taking one for the other would leave "case" uncreated.
  QDir(folder).mkdir("Case");
  typeAndPress(folder + "case", "\r", "Yes");
  EXPECT_EQ(Globals::m_FolderPath, folder + "case/");
  EXPECT_TRUE(QFileInfo(folder + "Case").isDir());
}

TEST_F(FolderControlsTest, CancelOrAnEmptyTextPutTheOldFolderBack) {
  typeAndPress(folder + "never", "\r", "Cancel");
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(window->FolderPath()->text(), folder);
  EXPECT_EQ(Globals::m_FolderPath, folder);
  EXPECT_FALSE(QFileInfo::exists(folder + "never"));

  typeAndPress("", "\r", "Yes");
  // typeAndPress counts from 0 each time, so this is a new question: an empty text is asked about
  // too, and even "Yes" brings the old folder back.
  EXPECT_EQ(questions, 1);
  EXPECT_EQ(window->FolderPath()->text(), folder);
  EXPECT_EQ(Globals::m_FolderPath, folder);
}

TEST_F(FolderControlsTest, AFolderThatCannotBeCreatedIsReportedAndChangesNothing) {
  writeFile(inFolder("plain"), "a file where a folder should be");
  typeAndPress(folder + "plain/sub", "\r", "Yes");
  // This box is still open after the key has been handled; TearDown closes it.
  MyMsgBoxWin* box = SharedInstance<MyMsgBoxWin>::existing();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->MyMsgBoxText()->text(), "Cannot create folder!\nInvalid Path!");
  EXPECT_EQ(Globals::m_FolderPath, folder);
  EXPECT_EQ(window->FolderPath()->text(), folder + "plain/sub") << "the field keeps the typed text";
}

TEST_F(FolderControlsTest, DefaultSetsTheDefaultFolderWhichTheRescanCreates) {
  // Has to exist before the button is pressed, so that the default folder is created under a
  // temporary home.
  TempHome home;
  connectAmplifier("01.25");
  window->DefaultButton_Action(window->DefaultButton());
  const QString defaultFolder = home.path() + "/Brantoke/QLX3742_Firmware/";
  EXPECT_EQ(Globals::m_FolderPath, defaultFolder);
  EXPECT_EQ(window->FolderPath()->text(), defaultFolder);
  // The default folder does not exist yet, so the rescan reports the path as invalid before
  // creating it. The message belongs to the normal course here.
  EXPECT_EQ(messages, QStringList{"The firmware folder path is invalid.  It will be set to the default."});
  EXPECT_TRUE(QFileInfo(defaultFolder).isDir());
  EXPECT_EQ(window->MCUavailableText()->text(), "Missing");
  EXPECT_EQ(window->MCUinstalledText()->text(), "01.25") << "the amplifier was probed";
}

TEST_F(FolderControlsTest, BrowseTakesTheChosenFolderOrKeepsTheOldOneAndRescansEither) {
  QTemporaryDir chosen;
  writeFile(chosen.filePath("qlx3742fw127.hex"), validImage());
  for (bool choose : {false, true}) {
    SCOPED_TRACE(choose ? "chosen" : "cancelled");
    QTimer timer;
    timer.setInterval(10);
    QString acceptCaption;
    QString startFolder;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      acceptCaption = dialog->labelText(QFileDialog::Accept);
      startFolder = dialog->directory().absolutePath() + "/";
      if (!choose) return static_cast<QDialog*>(dialog)->reject();
      // Accepting with nothing typed takes the folder shown; typing a path would race the
      // dialog's own folder model.
      dialog->setDirectory(chosen.path());
      // QFileDialog makes its own accept() protected; the call through QDialog reaches the same
      // virtual method.
      static_cast<QDialog*>(dialog)->accept();
    });
    timer.start();
    Globals::m_FirmwareStatus = "Main";
    // No amplifier is connected, so the installed version is set by hand. 01.20 lies below both
    // 01.25 and 01.27, which is why both rounds expect the same status line.
    window->MCUinstalledText()->setText("01.20");
    window->mStartup = true;  // the new-version check runs, without its notice
    status.clear();
    window->Browse_Action(window->Browse());
    window->mStartup = false;
    EXPECT_EQ(acceptCaption, "Select");
    EXPECT_EQ(startFolder, folder) << "the dialog opens on the firmware folder";
    EXPECT_EQ(Globals::m_FolderPath, choose ? chosen.path() + "/" : folder);
    EXPECT_EQ(window->FolderPath()->text(), Globals::m_FolderPath);
    EXPECT_EQ(window->MCUavailableText()->text(), choose ? "01.27" : "01.25");
    EXPECT_EQ(status.lines(), QStringList{"New firmware is available for your QLX3742"});
    Globals::m_FolderPath = folder;
  }
}

TEST_F(FolderControlsTest, CheckVersionsNowKeepsItsButtonOffWhileItRuns) {
  connectAmplifier("01.25");
  // The changed identity makes the check end in a message, and that gives duringMessage a moment
  // to look at the button while the check is still running.
  sim.updateState([](AmpState& s) { s.identMain = "x^QLX3742;"; });
  bool offDuringRun = false;
  duringMessage = [&] { offDuringRun = !window->GetRevButton()->isEnabled(); };
  window->GetRevButton_Action(window->GetRevButton());
  EXPECT_TRUE(offDuringRun);
  EXPECT_TRUE(window->GetRevButton()->isEnabled());
  EXPECT_EQ(window->MCUinstalledText()->text(), "N/A");
  // Cleared because the same flag now tests GetRevisions called directly, which has to switch the
  // button off without help from the button action.
  offDuringRun = false;
  window->GetRevisions();
  EXPECT_TRUE(offDuringRun);
  EXPECT_TRUE(window->GetRevButton()->isEnabled());
}

}  // namespace
}  // namespace files
