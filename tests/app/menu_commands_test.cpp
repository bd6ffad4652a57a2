// The menu commands: the View switches and their marks, the Window commands and their shortcuts, and the about box.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <vector>

#include "support/CaptionFits.h"
#include "support/Desktop.h"
#include "app/AboutWindow.h"
#include "core/DialogParts.h"
#include "core/Globals.h"
#include "app/LicenseView.h"
#include "app/MenuBar1.h"
#include "app/Window1.h"
#include "platform/SharedInstance.h"
#include "platform/UniHelp.h"
#include "ui/FormKit.h"

namespace {

// Runs the command as a click on the entry would. The pointer from entry() is used unchecked, and
// a name the bar does not know yields null, so a misspelt entry crashes instead of failing. A
// disabled action ignores trigger().
void choose(const char* entry) { MenuBar1::instance()->entry(QLatin1String(entry))->trigger(); }

// The window, the global flags and the menu marks are shared by the whole test program, so what
// one test changes the next one would see. SetUp gives every test the same geometry and TearDown
// puts the flags, marks and extra windows back.
class MenuCommandsTest : public ::testing::Test {
protected:
  void SetUp() override {
    window = Window1::instance();
    window->showNormal();
    // The odd width is deliberate input for the about box test: its centre falls on a half pixel,
    // which shows how the rounding goes.
    window->setContentGeometry(QRect(100, 50, 601, 540));
  }
  void TearDown() override {
    window->showNormal();
    // Flags and marks are set directly, not through choose(), because choosing an entry flips it
    // and the result would depend on what the test left behind.
    Globals::m_Verbose = false;
    window->ViewTraceMenu()->setChecked(false);
    window->ViewVerboseLogging()->setChecked(false);
    Globals::m_AdvancedMode = false;
    window->ViewAdvancedMode()->setChecked(false);
    window->SetAdvancedControls(false);
    // existing() gives null when no such window is open, so only windows a test left open are
    // closed.
    if (AboutWindow* box = SharedInstance<AboutWindow>::existing()) box->close();
    if (LicenseView* viewer = SharedInstance<LicenseView>::existing()) viewer->close();
    if (UniHelpGlobals::UniHelp && UniHelpGlobals::UniHelp->helpWindow()) UniHelpGlobals::UniHelp->helpWindow()->close();
  }
  Window1* window = nullptr;
};

// Each entry flips its own mark and copies the new state of that mark into m_Verbose. The other
// entry's mark is neither read nor changed, so the two marks may disagree with each other and with
// the flag.
TEST_F(MenuCommandsTest, TraceAndVerboseLoggingKeepTheirOwnMarksAndTheLastChosenDecides) {
  struct Step {
    char choice;  // 'T' Trace, 'V' Verbose Logging
    bool verbose;
    bool traceMark;
    bool verboseMark;
  };
  struct Case {
    bool saved;  // "Verbose" as the start-up read it: Trace marked from it, Verbose Logging never
    std::vector<Step> steps;
  };
  // In the first row Trace starts marked. V marks Verbose Logging and sets the flag; T then clears
  // the Trace mark and with it the flag, although Verbose Logging is still marked; the last V
  // clears that mark and leaves the flag false.
  const Case cases[] = {
      {true, {{'V', true, true, true}, {'T', false, false, true}, {'V', false, false, false}}},
      {true, {{'T', false, false, false}, {'V', true, false, true}, {'T', true, true, true}, {'V', false, true, false}}},
      {false, {{'T', true, true, false}, {'V', true, true, true}, {'T', false, false, true}, {'V', false, false, false}}},
      {false, {{'V', true, false, true}, {'T', true, true, true}, {'V', false, true, false}, {'V', true, true, true}}},
      {false, {{'T', true, true, false}, {'T', false, false, false}}},
  };
  for (const Case& c : cases) {
    // setChecked() does not trigger the action, so the starting flag and marks stay exactly as set
    // here.
    Globals::m_Verbose = c.saved;
    window->ViewTraceMenu()->setChecked(c.saved);
    window->ViewVerboseLogging()->setChecked(false);
    QString path = c.saved ? "from on:" : "from off:";
    // The trace text grows with the steps: a failure in the third step of the first case reads
    // "from on:VTV".
    for (const Step& step : c.steps) {
      path += step.choice;
      SCOPED_TRACE(path.toStdString());
      choose(step.choice == 'T' ? "ViewTraceMenu" : "ViewVerboseLogging");
      EXPECT_EQ(Globals::m_Verbose, step.verbose);
      EXPECT_EQ(window->ViewTraceMenu()->isChecked(), step.traceMark);
      EXPECT_EQ(window->ViewVerboseLogging()->isChecked(), step.verboseMark);
    }
  }
}

TEST_F(MenuCommandsTest, TraceIsIgnoredWhileTheWindowSetsItsControls) {
  // While mStartup is true, Trace must change neither the flag nor its mark. TearDown does not
  // reset mStartup, so it is cleared again right after the command.
  window->mStartup = true;
  choose("ViewTraceMenu");
  window->mStartup = false;
  EXPECT_FALSE(Globals::m_Verbose);
  EXPECT_FALSE(window->ViewTraceMenu()->isChecked());
  choose("ViewVerboseLogging");  // no such test for Verbose Logging
  EXPECT_TRUE(Globals::m_Verbose);
}

TEST_F(MenuCommandsTest, AdvancedModeShowsAndHidesTheAdvancedItemsOnly) {
  // With the controls switched off beforehand, a command that enabled the items as well as showing
  // them would be caught below.
  window->EnableControls(false);
  choose("ViewAdvancedMode");
  EXPECT_TRUE(Globals::m_AdvancedMode);
  EXPECT_TRUE(window->ViewAdvancedMode()->isChecked());
  // isHidden() tells whether the item itself was hidden, whichever page is showing; isVisible()
  // would also be false when the Operate page is not the current one.
  EXPECT_FALSE(window->OperateCapacitanceGroup()->isHidden());
  EXPECT_FALSE(window->OperateStoreButton()->isEnabled());  // enabled states untouched
  choose("ViewAdvancedMode");
  EXPECT_FALSE(Globals::m_AdvancedMode);
  EXPECT_FALSE(window->ViewAdvancedMode()->isChecked());
  EXPECT_TRUE(window->OperateCapacitanceGroup()->isHidden());
  EXPECT_TRUE(window->OperatePAVoltage()->isHidden());
  // TearDown leaves enabled states alone, so they are restored here for the tests that follow.
  window->EnableControls(true);
}

// The primary screen is the first of the layout; the place lies inside its free area.
TEST_F(MenuCommandsTest, SetToDefaultPositionCentresAcrossThePrimaryScreenAndDropsByAThirdOfTheWindow) {
  // Each area holds the full screen first and its free part second. The corner is the free area's
  // left plus half the spare width, and its top plus a third of the window's height: (1920 - 600)
  // / 2 = 660 and 540 / 3 = 180.
  const ScreenArea wide{{0, 0, 1920, 1080}, {0, 0, 1920, 1050}};
  const ScreenArea primaryRight{{1920, 0, 1600, 900}, {1920, 0, 1600, 870}};
  const ScreenArea leftOfIt{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}};
  const ScreenArea primaryBeside{{1024, 0, 1280, 1024}, {1024, 0, 1280, 1024}};
  const ScreenArea lowerOne{{0, 400, 1024, 768}, {0, 400, 1024, 768}};
  const ScreenArea topPanel{{0, 0, 1600, 900}, {0, 27, 1600, 873}};
  struct Case {
    const char* what;
    QList<ScreenArea> screens;
    QSize size;
    QPoint corner;
  };
  // The last case fixes the order of rounding: (1600 - 1801) / 2 = -100.5 is cut to -100 before
  // the screen's left edge is added, giving 1820. Cutting the sum 1819.5 would give 1819.
  const Case cases[] = {
      {"one screen", {wide}, {600, 540}, {660, 180}},
      {"halves and thirds cut", {wide}, {601, 541}, {659, 180}},         // 659.5 and 180.33
      {"wider than the screen", {wide}, {2121, 600}, {-100, 200}},       // -100.5 cut toward zero
      {"the primary right of another", {primaryRight, leftOfIt}, {600, 540}, {2420, 180}},
      {"the primary beside a lower one", {primaryBeside, lowerOne}, {600, 540}, {1364, 180}},
      {"a panel at the top", {topPanel}, {600, 540}, {500, 207}},
      {"wider than the primary right of another", {primaryRight, leftOfIt}, {1801, 540}, {1820, 180}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    uitest::ScreenLayout layout(c.screens);
    // The starting corner matches none of the expected ones, so a command that did nothing would
    // fail in every case.
    window->setContentGeometry(QRect(QPoint(37, 21), c.size));
    choose("WindowSettodefaultposition");
    EXPECT_EQ(window->contentGeometry(), QRect(c.corner, c.size));
  }
}

TEST_F(MenuCommandsTest, MinimizeAndZoomByMenuAndShortcut) {
  choose("WindowZoom");
  EXPECT_TRUE(window->isMaximized());
  window->showNormal();
  choose("WindowMinimize");
  EXPECT_TRUE(window->isMinimized());
  window->showNormal();

  // A shortcut only reaches the active window, and activation arrives asynchronously. Without the
  // wait the keys could be lost, so the test stops if the window does not become active.
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  QTest::keySequence(window, QKeySequence(QStringLiteral("Ctrl+M")));
  EXPECT_TRUE(window->isMinimized());
  window->showNormal();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  QTest::keySequence(window, QKeySequence(QStringLiteral("Ctrl+F1")));
  ASSERT_NE(UniHelpGlobals::UniHelp, nullptr);
  ASSERT_NE(UniHelpGlobals::UniHelp->helpWindow(), nullptr);
  EXPECT_TRUE(UniHelpGlobals::UniHelp->helpWindow()->currentPage().endsWith("/QLX3742Utility.htm"));
}

TEST_F(MenuCommandsTest, AboutBoxOpensCentredOverTheMainWindowAndStaysWhereItIsWhileOpen) {
  choose("HelpAboutQLX3742Util");
  AboutWindow* box = SharedInstance<AboutWindow>::existing();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  EXPECT_FALSE(box->isModal());
  EXPECT_EQ(box->windowTitle(), "About");
  // The sums are 201.5 and 213.5, and the halves are dropped.
  EXPECT_EQ(box->geometry(), QRect(201, 213, 398, 213));  // 100 + 300.5 - 199, 50 + 270 - 106.5
  EXPECT_EQ(box->StaticText2()->text(), "Revision 1.25.7.17");
  EXPECT_EQ(box->StaticText1()->text(), "Brantoke QLX3742 Utility");
  EXPECT_EQ(box->PushButton1()->geometry(), QRect(288, 176, 90, 30));
  EXPECT_EQ(box->PushButton2()->geometry(), QRect(20, 176, 182, 30));
  for (QLabel* label : {box->StaticText1(), box->StaticText2(), box->StaticText3(), box->StaticText4(),
                        box->StaticText5(), box->StaticText6()})
    EXPECT_TRUE(captionFits(label)) << label->text().toStdString();

  box->move(300, 300);
  // A disabled action ignores trigger(), so the command goes through Dispatch by name here. That
  // lets the test see the entry being enabled again.
  window->HelpAboutQLX3742Util()->setEnabled(false);
  MenuBar1::instance()->Dispatch(QStringLiteral("HelpAboutQLX3742Util"));
  EXPECT_TRUE(window->HelpAboutQLX3742Util()->isEnabled());  // the command refreshes the menus
  EXPECT_EQ(SharedInstance<AboutWindow>::existing(), box);
  EXPECT_EQ(box->pos(), QPoint(300, 300));

  box->PushButton1()->click();
  EXPECT_EQ(SharedInstance<AboutWindow>::existing(), nullptr);
  // After a close the next opening centres anew instead of recalling the moved place: 300 - 199 =
  // 101, and 270 - 106.5 = 163.5, cut to 163.
  window->setContentGeometry(QRect(0, 0, 600, 540));
  choose("HelpAboutQLX3742Util");
  box = SharedInstance<AboutWindow>::existing();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->geometry().topLeft(), QPoint(101, 163));
}

// Every line at its own size in black, centred, and whole: no caption is shrunk or cut to fit.
TEST_F(MenuCommandsTest, AboutBoxLinesKeepTheirSizesAndFitTheirBoxes) {
  choose("HelpAboutQLX3742Util");
  AboutWindow* box = SharedInstance<AboutWindow>::existing();
  ASSERT_NE(box, nullptr);
  const struct {
    QLabel* label;
    QRect rect;
    int size;
  } lines[] = {
      {box->StaticText1(), QRect(113, 34, 179, 20), 13}, {box->StaticText2(), QRect(127, 54, 144, 20), 12},
      {box->StaticText4(), QRect(68, 74, 262, 20), 12},  {box->StaticText3(), QRect(92, 94, 214, 20), 12},
      {box->StaticText5(), QRect(102, 114, 194, 20), 12}, {box->StaticText6(), QRect(40, 133, 319, 20), 12},
  };
  for (const auto& line : lines) {
    SCOPED_TRACE(line.label->text().toStdString());
    EXPECT_FALSE(line.label->text().isEmpty());
    // The position is mapped into the box's coordinates, so it holds even if the label sits inside
    // another widget.
    EXPECT_EQ(line.label->mapTo(box, QPoint()), line.rect.topLeft());
    EXPECT_EQ(line.label->size(), line.rect.size());
    EXPECT_EQ(line.label->font().pixelSize(), line.size);
    EXPECT_EQ(line.label->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    EXPECT_EQ(line.label->palette().color(QPalette::WindowText), QColor(Qt::black));
    // The text is measured in the label's own font; a wider result would mean that the caption is
    // cut off.
    EXPECT_LE(QFontMetrics(line.label->font()).horizontalAdvance(line.label->text()), line.rect.width());
  }
  EXPECT_EQ(box->StaticText5()->text(), "Software by Brantoke");  // the text its open handler puts in
  for (QPushButton* button : {static_cast<QPushButton*>(box->PushButton1()), static_cast<QPushButton*>(box->PushButton2())}) {
    // Neither button may be default or become so by taking the focus, since Enter in a dialog
    // would then press it.
    EXPECT_FALSE(button->isDefault());
    EXPECT_FALSE(button->autoDefault());
  }
}

TEST_F(MenuCommandsTest, AboutBoxClosesOnAClickOfItsSurfaceAndShowsOneLicenceViewer) {
  choose("HelpAboutQLX3742Util");
  AboutWindow* box = SharedInstance<AboutWindow>::existing();
  ASSERT_NE(box, nullptr);
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  // The key is sent straight to the box, so no focus is needed. A plain QDialog would close on
  // Escape; this box must stay open.
  QApplication::sendEvent(box, &escape);
  EXPECT_EQ(SharedInstance<AboutWindow>::existing(), box);

  // The second press comes while the viewer is already open.
  box->PushButton2()->click();
  box->PushButton2()->click();
  LicenseView* viewer = SharedInstance<LicenseView>::existing();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->windowTitle(), "QLX3742 Utility License Agreement");
  EXPECT_TRUE(viewer->TextArea1()->toPlainText().contains("Software License Agreement"));
  EXPECT_EQ(Globals::fileToDisplay, "License.rtf");
  EXPECT_EQ(SharedInstance<AboutWindow>::existing(), box);  // a press on a button does not close it

  // This point is left of PushButton2, which starts at x = 20, and below the lines of text, so the
  // click lands on the bare surface.
  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, 200));
  EXPECT_EQ(SharedInstance<AboutWindow>::existing(), nullptr);
}

}  // namespace
