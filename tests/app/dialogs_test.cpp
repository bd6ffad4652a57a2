// The message box, question box, terms agreement and document viewer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include "support/CaptionFits.h"
#include "core/App.h"
#include "core/DialogParts.h"
#include "core/Globals.h"
#include "app/LicenseAgreement.h"
#include "app/LicenseView.h"
#include "core/MyMsgBoxWin.h"
#include "core/MyYesWindow.h"
#include "app/Window1.h"
#include "firmware/FirmwareState.h"
#include "platform/ModalMessage.h"

namespace {

QString shippedHelpFolder() { return QDir(qEnvironmentVariable("QLX_BIN_DIR")).filePath("Help"); }

// Answers the platform's modal message boxes with OK and keeps their texts.
class MessageBoxWatcher {
public:
  // The hook holds a pointer to this object, so the destructor has to take it out again before the
  // object goes.
  MessageBoxWatcher() { setModalMessageHook([this](const QString& text) { texts << text; }); }
  ~MessageBoxWatcher() { setModalMessageHook({}); }
  QStringList texts;
};

// The event goes straight to the widget, whatever has the focus, and is handled before sendEvent()
// returns, so callers can check the effect on the next line.
void pressKey(QWidget* widget, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
}

// ---- message box ----

class MessageBoxTest : public ::testing::Test {
protected:
  // A fixed place for the main window makes the centred positions below predictable. The odd width
  // of 601 brings a half pixel into the sum.
  void SetUp() override { Window1::instance()->setContentGeometry(QRect(100, 50, 601, 540)); }
  void TearDown() override {
    // existing() does not create a box, so a test that has already closed its own leaves nothing
    // to do here.
    if (MyMsgBoxWin* box = SharedInstance<MyMsgBoxWin>::existing()) box->PushButton1_Action();
  }
};

TEST_F(MessageBoxTest, ShowsWithoutWaitingCentredOnTheMainWindow) {
  Window1::instance()->MyMsgBox("Server not found on 192.168.1.100:1500");
  MyMsgBoxWin* box = SharedInstance<MyMsgBoxWin>::existing();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  EXPECT_FALSE(box->isModal());
  // Across: 100 + (601 - 382) / 2 = 209.5, cut to 209. Down: 50 + (540 - 137) / 2 = 251.5, cut to
  // 251.
  EXPECT_EQ(box->geometry(), QRect(209, 251, 382, 137));  // halves kept, then cut toward zero
  EXPECT_EQ(box->MyMsgBoxText()->text(), "Server not found on 192.168.1.100:1500");
  EXPECT_TRUE(box->MyMsgBoxText()->font().bold());
  EXPECT_EQ(box->PushButton1()->geometry(), QRect(274, 105, 80, 30));
  EXPECT_EQ(box->PushButton1()->text(), "OK");
  EXPECT_EQ(box->MyMsgBoxText()->geometry(), QRect(88, 41, 266, 76));
}

TEST_F(MessageBoxTest, SecondMessageReplacesTheTextOfTheOpenBox) {
  Window1::instance()->MyMsgBox("first");
  MyMsgBoxWin* box = SharedInstance<MyMsgBoxWin>::existing();
  box->move(5, 5);  // the user moves it: it is neither re-created nor re-centred
  Window1::instance()->MyMsgBox("second");
  EXPECT_EQ(SharedInstance<MyMsgBoxWin>::existing(), box);
  EXPECT_EQ(box->MyMsgBoxText()->text(), "second");
  EXPECT_EQ(box->pos(), QPoint(5, 5));
}

TEST_F(MessageBoxTest, OkEscapeAndCloseBoxEndTheBox) {
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    Window1::instance()->MyMsgBox("note");
    MyMsgBoxWin* box = SharedInstance<MyMsgBoxWin>::existing();
    ASSERT_NE(box, nullptr);
    if (way == 0) box->PushButton1()->click();
    if (way == 1) pressKey(box, Qt::Key_Escape);
    if (way == 2) box->close();
    EXPECT_FALSE(box->isVisible());
    // No event loop has run since the box was ended, so it must give up its place as the shared
    // instance at once and not only when it is deleted.
    EXPECT_EQ(SharedInstance<MyMsgBoxWin>::existing(), nullptr);
  }
  // The next message opens a new box, centred on the main window where it stands now.
  Window1::instance()->setContentGeometry(QRect(0, 0, 600, 540));
  Window1::instance()->MyMsgBox("");
  // (600 - 382) / 2 = 109 across and (540 - 137) / 2 = 201.5, cut to 201, down. An empty message
  // still opens a box.
  EXPECT_EQ(SharedInstance<MyMsgBoxWin>::existing()->geometry().topLeft(), QPoint(109, 201));
  EXPECT_EQ(SharedInstance<MyMsgBoxWin>::existing()->MyMsgBoxText()->text(), "");
}

// ---- question box ----

TEST(QuestionBox, YesIsTheOnlyWayToTrue) {
  Window1* window = Window1::instance();
  struct Way {
    const char* name;
    std::function<void(MyYesWindow*)> answer;
    bool response;
  };
  const Way ways[] = {
      {"Yes", [](MyYesWindow* w) { w->YesButton()->click(); }, true},
      {"Cancel", [](MyYesWindow* w) { w->CancelButton()->click(); }, false},
      {"Escape", [](MyYesWindow* w) { pressKey(w, Qt::Key_Escape); }, false},
      {"close box", [](MyYesWindow* w) { w->close(); }, false},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    window->m_MyYesWindowResponse = true;  // a "Yes" to an earlier question never carries over
    MyYesWindow* box = MyYesWindow::instance();
    ASSERT_NE(box, nullptr);
    // Asking for the box is what clears the old answer, so the caller has to read the response
    // after exec() and before the next question.
    EXPECT_FALSE(window->m_MyYesWindowResponse);
    box->LabelText()->setText("The folder path entered does not exist\nDo you want to create this folder?");
    box->LabelText2()->setText("/home/op/fw/");
    // The zero timer fires only once exec() runs its event loop, so the answer arrives while the
    // box is waiting. The reference to the way stays valid because exec() returns within the same
    // pass of the loop.
    QTimer::singleShot(0, box, [box, &way] { way.answer(box); });
    box->exec();
    EXPECT_EQ(window->m_MyYesWindowResponse, way.response);
    // The box is gone as the shared instance once it is answered, so each way starts with a new
    // one.
    EXPECT_EQ(SharedInstance<MyYesWindow>::existing(), nullptr);
  }
}

TEST(QuestionBox, LayoutAndFocusOnCancel) {
  MyYesWindow* box = MyYesWindow::instance();
  EXPECT_EQ(box->size(), QSize(509, 185));
  EXPECT_EQ(box->YesButton()->geometry(), QRect(318, 157, 80, 25));
  EXPECT_EQ(box->CancelButton()->geometry(), QRect(410, 157, 80, 25));
  EXPECT_EQ(box->LabelText()->font().pixelSize(), 14);
  EXPECT_TRUE(box->LabelText()->font().bold());
  EXPECT_FALSE(box->LabelText2()->font().bold());
  EXPECT_FALSE(box->YesButton()->isDefault());
  // Qt makes push buttons in a dialog auto-default unless told otherwise, and Return could then
  // press Yes.
  EXPECT_FALSE(box->YesButton()->autoDefault());
  box->show();
  // Yes is given the focus first, so the check shows that activation moves it to Cancel and not
  // merely that it started there.
  box->YesButton()->setFocus();
  // The activation is sent by hand, so the test does not depend on a window manager to activate
  // the box.
  QEvent activate(QEvent::WindowActivate);
  QApplication::sendEvent(box, &activate);
  EXPECT_EQ(box->focusWidget(), box->CancelButton());
  // The focus chain also holds widgets that Tab passes over, such as labels, so they are skipped
  // to find where Tab really lands.
  QWidget* next = box->CancelButton()->nextInFocusChain();
  while (next && !(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
  EXPECT_EQ(next, box->YesButton());  // Tab goes from Cancel to Yes
  box->CancelButton_Action();
}

// ---- terms agreement ----

class AgreementTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The folder is set before a test asks for the window, since the terms are read from it as the
    // window is created.
    Globals::appHelpFolder = shippedHelpFolder();
    Window1::instance()->m_Agree = false;
    // Quitting is only recorded, so the test program runs on and the exit codes can be checked.
    App::setQuitHandler([this](int code) { quitCodes << code; });
  }
  void TearDown() override {
    // The handler holds a pointer to this fixture and must not outlive it.
    App::setQuitHandler({});
    Window1::instance()->m_Agree = false;
    Globals::appHelpFolder = shippedHelpFolder();
  }
  // Runs the window modally, doing the action once it runs; true when it was still open after the action.
  static bool runModal(LicenseAgreement* window, const std::function<void()>& action) {
    // Visibility is read right after the action, before the event loop turns again. A close that
    // waits for a timer therefore gives true, an immediate one false. The action has to lead to
    // the window closing, or exec() would never return.
    bool openAfterAction = false;
    QTimer::singleShot(0, window, [&] {
      action();
      openAfterAction = window->isVisible();
    });
    window->exec();
    return openAfterAction;
  }
  QList<int> quitCodes;
  MessageBoxWatcher watcher;  // a message box that shows up never leaves a test waiting
};

TEST_F(AgreementTest, ShowsTheTermsFormatted) {
  LicenseAgreement* window = LicenseAgreement::instance();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), "Software License Agreement");
  EXPECT_EQ(window->size(), QSize(765, 503));
  EXPECT_FALSE(window->kill);
  EXPECT_TRUE(window->TextArea1()->isReadOnly());
  EXPECT_TRUE(window->TextArea1()->toPlainText().startsWith("QLX3742 Utility\nSoftware License Agreement"));
  QTextCursor title(window->TextArea1()->document());
  // A cursor reports the format of the character before it, so position 1 gives that of the
  // title's first letter.
  title.setPosition(1);
  EXPECT_TRUE(title.charFormat().fontWeight() >= QFont::Bold);
  EXPECT_FALSE(window->ProgressWheel1()->isVisible());
  EXPECT_EQ(window->PushButton1()->geometry(), QRect(558, 466, 80, 30));
  EXPECT_EQ(window->PushButton2()->geometry(), QRect(650, 466, 80, 30));
  EXPECT_TRUE(captionFits(window->StaticText1()));
  EXPECT_TRUE(captionFits(window->StaticText2()));
  // Ends the window through its No action, so that the next test starts with a new one.
  EXPECT_TRUE(runModal(window, [window] { window->PushButton2_Action(); }));
}

TEST_F(AgreementTest, YesRecordsTheAgreementAndClosesAQuarterSecondLater) {
  LicenseAgreement* window = LicenseAgreement::instance();
  QElapsedTimer clock;
  clock.start();
  EXPECT_TRUE(runModal(window, [window] { window->PushButton1()->click(); }));
  // The limit lies below the quarter second because Qt's coarse timers may fire up to 5 percent
  // early, here at about 237 ms.
  EXPECT_GE(clock.elapsed(), 200);
  EXPECT_TRUE(Window1::instance()->m_Agree);
  EXPECT_EQ(SharedInstance<LicenseAgreement>::existing(), nullptr);
  EXPECT_TRUE(quitCodes.isEmpty());
}

TEST_F(AgreementTest, NoLeavesTheAgreementUnrecordedAndYesThenNoKeepsIt) {
  LicenseAgreement* window = LicenseAgreement::instance();
  EXPECT_TRUE(runModal(window, [window] { window->PushButton2()->click(); }));
  EXPECT_FALSE(Window1::instance()->m_Agree);

  // The first window closed with its run, so a new one is fetched and the old pointer is not used
  // again.
  window = LicenseAgreement::instance();
  EXPECT_TRUE(runModal(window, [window] {
    // Both clicks fall within the delay before the window closes, so No arrives while the
    // agreement is already recorded and must not take it back.
    window->PushButton1()->click();
    window->PushButton2()->click();
  }));
  EXPECT_TRUE(Window1::instance()->m_Agree);
}

TEST_F(AgreementTest, CloseBoxClosesAtOnceAndReturnEscapeDoNothing) {
  LicenseAgreement* window = LicenseAgreement::instance();
  bool openAfterKeys = false;
  const bool open = runModal(window, [&] {
    pressKey(window, Qt::Key_Escape);
    pressKey(window, Qt::Key_Return);
    // The idle timer matters as much as the open window: a key that acted as a button would start
    // the delayed close and still leave the window visible at this point.
    openAfterKeys = window->isVisible() && !window->Timer1()->isActive();
    window->close();
  });
  EXPECT_TRUE(openAfterKeys);
  EXPECT_FALSE(open);
  EXPECT_FALSE(Window1::instance()->m_Agree);
}

TEST_F(AgreementTest, MissingTermsShowTheMessageAndQuit) {
  QTemporaryDir emptyHelp;
  Globals::appHelpFolder = emptyHelp.path();
  LicenseAgreement* window = LicenseAgreement::instance();
  // The window is created even without its terms. It marks itself with kill and starts its timer,
  // and the message and the quitting follow only when the event loop runs.
  EXPECT_TRUE(window->kill);
  EXPECT_TRUE(window->TextArea1()->toPlainText().isEmpty());
  EXPECT_FALSE(window->ProgressWheel1()->isVisible());
  EXPECT_TRUE(window->Timer1()->isActive());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !quitCodes.isEmpty(); }, 3000));
  // The whole list is compared, so quitting twice would fail as well. The code is 0 even though
  // the terms were missing.
  ASSERT_EQ(quitCodes, QList<int>({0}));
  EXPECT_EQ(watcher.texts, QStringList({"ERROR: File not found! (License.rtf)\nThe HELP folder must be in the same\n"
                                        "location as the QLX3742 Utility app."}));
  EXPECT_FALSE(Window1::instance()->m_Agree);
  EXPECT_EQ(SharedInstance<LicenseAgreement>::existing(), nullptr);  // a modal call waiting on it returns
}

// ---- document viewer ----

class ViewerTest : public ::testing::Test {
protected:
  void SetUp() override { Globals::appHelpFolder = shippedHelpFolder(); }
  void TearDown() override {
    // Closes the viewer through its own button action, since an open viewer would be handed to the
    // next test with its old document.
    if (LicenseView* view = SharedInstance<LicenseView>::existing()) view->PushButton1_Action();
    Globals::appHelpFolder = shippedHelpFolder();
    Globals::fileToDisplay.clear();
  }
  MessageBoxWatcher watcher;  // a message box that shows up never leaves a test waiting
};

TEST_F(ViewerTest, ShowsTheTermsAndIsNotReloadedWhileOpen) {
  Globals::fileToDisplay = "License.rtf";
  // Unlike the agreement, the viewer needs no show() or exec(): instance() loads the document
  // named in fileToDisplay and shows the window itself.
  LicenseView* view = LicenseView::instance();
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->isVisible());
  EXPECT_FALSE(view->isModal());
  EXPECT_EQ(view->windowTitle(), "QLX3742 License Agreement");
  EXPECT_TRUE(view->TextArea1()->toPlainText().contains("Software License Agreement"));
  EXPECT_FALSE(view->ProgressWheel1()->isVisible());
  EXPECT_EQ(view->PushButton1()->geometry(), QRect(654, 466, 80, 30));
  EXPECT_EQ(view->PushButton1()->text(), "Close");

  // The marker stands in for the loaded text: if the second request read a document again, the
  // marker would be overwritten.
  view->TextArea1()->setPlainText("marker");
  Globals::fileToDisplay = "other.rtf";
  EXPECT_EQ(LicenseView::instance(), view);
  EXPECT_EQ(view->TextArea1()->toPlainText(), "marker");

  // Escape closes the viewer, whereas the agreement ignores it.
  pressKey(view, Qt::Key_Escape);
  EXPECT_EQ(SharedInstance<LicenseView>::existing(), nullptr);
}

TEST_F(ViewerTest, MissingOrUnknownDocumentsAreReportedAndTheViewerCloses) {
  struct Case {
    const char* name;
    const char* message;
  };
  const Case cases[] = {
      {"", "ERROR: File not found! ()"},
      {"notes.txt", "ERROR: File not found! (notes.txt)"},
      {"LICENSE.RTF", "ERROR: File not found! (LICENSE.RTF)"},  // looked up as written
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so the comparison below also proves that exactly one message was
    // shown.
    watcher.texts.clear();
    Globals::fileToDisplay = c.name;
    // A document that cannot be shown gives a null pointer, so callers must check the result
    // before using the viewer.
    EXPECT_EQ(LicenseView::instance(), nullptr);
    EXPECT_EQ(watcher.texts, QStringList({c.message}));
    EXPECT_EQ(SharedInstance<LicenseView>::existing(), nullptr);
  }
}

TEST_F(ViewerTest, ReleaseNotesInAMissingFolderAreReported) {
  // Release notes are looked for in the firmware folder and not in the help folder. The path ends
  // with a slash, as elsewhere in these tests.
  Globals::m_FolderPath = "/nonexistent/firmware/";
  Globals::fileToDisplay = "qlx3742fwnotes.rtf";
  EXPECT_EQ(LicenseView::instance(), nullptr);
  EXPECT_EQ(watcher.texts, QStringList({"ERROR: File not found! (qlx3742fwnotes.rtf)"}));
  // TearDown resets the help folder and the document name but not this path, so the test clears it
  // itself.
  Globals::m_FolderPath.clear();
}

}  // namespace
