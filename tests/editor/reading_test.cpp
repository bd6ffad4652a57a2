// The editor window's opening and its initial read over the simulator: the requests on the wire per revision, a read that stops, the pages it fills and the closing steps.
#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "EditorFixture.h"
#include "ModelFixture.h"
#include "ui/FormKit.h"
#include "support/Desktop.h"

namespace {

// Runs the editor over the simulated amplifier. EditConfigV3 is a single shared instance, so one
// left open would carry its values into the next test; it is closed before and after each.
class Reading : public ModelFixture {
protected:
  void SetUp() override {
    ModelFixture::SetUp();
    editortest::closeEditor();
  }
  void TearDown() override {
    editortest::closeEditor();
    ModelFixture::TearDown();
  }
  // A new editor whose one-second timer is held, so that the test runs the read itself.
  EditConfigV3* openHeld() {
    EditConfigV3* editor = EditConfigV3::instance();
    // Opening arms the timer; switched off here, it cannot start a second read beside the test's
    // own. The log is emptied after the opening so that it begins with the read's first request.
    editor->QueryTimer()->setMode(Timer::ModeOff);
    sim.clearLog();
    return editor;
  }
};

// The status line after a read that stopped early, until the window closes.
const QString kReadIncomplete = QStringLiteral("Not all settings could be read. Those not read will not be written.");

// The requests of the antenna table, 22 in all: the cells of bands 00 to 10, then their preferred
// antennas. Numbers are padded to two digits, so band 5 is asked as ^ae05all; and ^ap05;.
QByteArray tableRequests() {
  QByteArray out;
  for (int band = 0; band <= 10; ++band) out += "^ae" + QByteArray::number(band).rightJustified(2, '0') + "all;";
  for (int band = 0; band <= 10; ++band) out += "^ap" + QByteArray::number(band).rightJustified(2, '0') + ";";
  return out;
}

// 01.53 adds ^wl; and the two keys, 01.54 adds ^abab;, 02.99 adds nothing more, and 03.00 puts the
// table's requests between the head and the middle. The order counts, since a query that fails
// leaves those after it unread.
TEST_F(Reading, AsksForWhatTheRevisionHasInItsOrder) {
  const QByteArray head = "^aeab;^apab;";
  const QByteArray middle = "^hsab;^aa;^xk;^bt;^stbab;^stnab;^staab;^stsab;^ip;^cp;^nm;^gw;^ma;^dh;";
  struct Case {
    QByteArray revision;
    QByteArray wire;
  };
  const Case cases[] = {
      {"01.52", head + middle},
      {"01.53", head + middle + "^wl;^pf1;^pf2;"},
      {"01.54", head + middle + "^wl;^pf1;^pf2;^abab;"},
      {"02.99", head + middle + "^wl;^pf1;^pf2;^abab;"},
      {"03.00", head + tableRequests() + middle + "^wl;^pf1;^pf2;^abab;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.revision.toStdString());
    editortest::closeEditor();
    setRevision(c.revision);
    EditConfigV3* editor = openHeld();
    editor->QueryTimer_Action(editor->QueryTimer());
    EXPECT_EQ(wire(), c.wire);
    EXPECT_TRUE(settings().violations.isEmpty());
    // Only 03.00 has the table here, so its controls are open and the two messages that stand in
    // for it are hidden; on the older revisions it is the other way round.
    const bool table = c.revision == "03.00";
    EXPECT_EQ(editor->GridList()->isEnabled(), table);
    EXPECT_EQ(editor->BandAntGroupV3()->isEnabled(), table);
    EXPECT_EQ(editor->EnabledAntNumbers()->isEnabled(), table);
    EXPECT_EQ(editor->PreferredGroup()->isEnabled(), table);
    EXPECT_EQ(editor->LinuxAntMessage()->isHidden(), table);
    EXPECT_EQ(editor->LinuxGridMessage()->isHidden(), table);
    if (!table) EXPECT_EQ(editor->LinuxAntMessage()->textSize(), 18);
    EXPECT_TRUE(editor->EditConfigPanelV3()->isEnabled());
    EXPECT_FALSE(editor->ApplyButton()->isEnabled());
  }
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Reading, FillsThePagesFromTheAmplifier) {
  setRevision("03.00");
  sim.updateState([](AmpState& s) {
    s.editor.antEnable = "01111111111";
    s.editor.antennasV3[3] = "1DD1" + QByteArray(28, 'D');
    s.editor.antennasV3[5] = "12d" + QByteArray(29, 'D');
    s.editor.preferredV3 = QList<QByteArray>(11, "2");
    s.editor.thresholds[2] = QList<QByteArray>(11, "025");
    s.editor.thresholds[3][6] = "060";
    s.editor.pf2 = "bpt01,bpt18";
    s.editor.dhcp = "1";
  });
  EditConfigV3* e = openHeld();
  e->StartQuery();
  EXPECT_EQ(e->AntEnabled(0)->state(), CheckBox::Checked);
  EXPECT_EQ(e->AntEnabled(1)->state(), CheckBox::Indeterminate);
  EXPECT_EQ(e->RetuneBand(11)->state(), CheckBox::Checked);
  EXPECT_TRUE(e->ATUModeSwitch(0)->value());
  EXPECT_TRUE(e->ATUXcvrKey(1)->value());
  EXPECT_EQ(e->BannerLine1()->text(), QStringLiteral("QLX3742"));
  EXPECT_EQ(e->BannerLine2()->text(), QStringLiteral("SIMULATOR"));
  EXPECT_EQ(e->m_currentBanner, QStringLiteral("QLX3742\\nSIMULATOR"));
  EXPECT_EQ(e->BypassThreshold()->text(), QStringLiteral("2.5"));
  EXPECT_EQ(e->NoMatchThreshold()->text(), QString());
  EXPECT_EQ(e->StopSearchThreshold()->text(), QStringLiteral("1.5"));
  EXPECT_EQ(e->IPField()->text(), QStringLiteral("192.168.1.100"));
  EXPECT_EQ(e->PortNumField()->text(), QStringLiteral("1500"));
  EXPECT_EQ(e->MACField()->text(), QStringLiteral("00:04:A3:37:42:01"));
  EXPECT_TRUE(e->DHCP()->value());
  EXPECT_EQ(e->PF2Text()->text(), QStringLiteral("bpt01;bpt18"));
  EXPECT_EQ(e->ATUSettingsPerBin(10)->text(), QStringLiteral("8"));
  // The table: active flags where a cell is not "D" in either case, the grid and its "All" row.
  for (int a = 0; a < 32; ++a) EXPECT_EQ(e->m_AntActivePerBand[3][a], a == 0 || a == 3) << a;
  EXPECT_TRUE(e->m_AntActivePerBand[5][1]);
  EXPECT_FALSE(e->m_AntActivePerBand[5][2]);
  EXPECT_EQ(e->GridList()->cell(3, 4), QStringLiteral("1"));
  // Row 11 sums up the bands per column: a value they all share is repeated there, a differing one
  // gives a blank. Antenna 2 is D in band 3 but 2 in band 5, so its column is blank.
  EXPECT_EQ(e->GridList()->cell(11, 1), QStringLiteral("1"));
  EXPECT_EQ(e->GridList()->cell(11, 2), QStringLiteral(" "));
  EXPECT_EQ(e->GridList()->cell(11, 32), QStringLiteral("D"));
  EXPECT_EQ(e->AntEnabledV3(31)->text(), QStringLiteral("D"));
  EXPECT_EQ(e->GridList()->cell(11, 33), QStringLiteral("2"));
  EXPECT_EQ(e->m_AntEnabledV3[7][32], QStringLiteral("2"));
  EXPECT_TRUE(e->AntPreferred(2)->value());
  // The menu offers band 0's antennas, and selects the first row holding "2".
  EXPECT_EQ(e->AntPrefMenu()->listCount(), 3);
  EXPECT_EQ(e->AntPrefMenu()->list(2), QStringLiteral("ANT 2"));
  EXPECT_EQ(e->AntPrefMenu()->text(), QStringLiteral("ANT 2"));
  EXPECT_FALSE(e->isDirty());
  EXPECT_FALSE(e->isDirtyV3());
  EXPECT_FALSE(e->m_startup);
  EXPECT_EQ(e->StatusLabel()->text(), QString());
}

TEST_F(Reading, AReadThatStopsLeavesTheRestAsDesigned) {
  setRevision("03.00");
  fault("cp", {.silentTries = 4});
  EditConfigV3* e = openHeld();
  e->StartQuery();
  // The port request is the first to fail, so it stands four times, and none of the settings
  // behind it is asked for.
  const QByteArray upToPort =
      "^aeab;^apab;" + tableRequests() + "^hsab;^aa;^xk;^bt;^stbab;^stnab;^staab;^stsab;^ip;^cp;^cp;^cp;^cp;";
  EXPECT_EQ(wire(), upToPort + "^I;^rv;^sn;");
  EXPECT_EQ(e->IPField()->text(), QStringLiteral("192.168.1.100"));
  EXPECT_EQ(e->PortNumField()->text(), QStringLiteral("1500"));  // the form's text
  EXPECT_EQ(e->SubNetField()->text(), QString());
  EXPECT_EQ(e->MACField()->text(), QString());
  // Like the port's 1500, this 0 is the form's own text: no reply filled it. The empty model
  // values below tell the difference, and the status line warns of it.
  EXPECT_EQ(e->ATUSettingsPerBin(0)->text(), QStringLiteral("0"));
  EXPECT_TRUE(e->m_currentNetPort.isEmpty());
  EXPECT_TRUE(e->m_currentNetMask.isEmpty());
  EXPECT_FALSE(e->isDirty());
  // The closing steps and the table's gate run all the same.
  EXPECT_TRUE(e->EditConfigPanelV3()->isEnabled());
  EXPECT_TRUE(e->SaveButton()->isEnabled());
  EXPECT_TRUE(e->CancelButton()->isEnabled());
  EXPECT_TRUE(e->HelpButton()->isEnabled());
  EXPECT_FALSE(e->ApplyButton()->isEnabled());
  EXPECT_TRUE(e->GridList()->isEnabled());
  EXPECT_FALSE(e->m_startup);
  EXPECT_TRUE(messages.isEmpty());
  // No box, but the form's values do not pass for the amplifier's, and an apply keeps the word.
  EXPECT_EQ(e->StatusLabel()->text(), kReadIncomplete);
  const QFontMetrics metrics(e->StatusLabel()->font());
  EXPECT_LE(metrics.horizontalAdvance(kReadIncomplete), e->StatusLabel()->width());
  EXPECT_LT(e->StatusLabel()->geometry().right(), e->SaveButton()->geometry().left());
  // The banner was read before the stop, so it can still be edited and written. The command
  // carries both lines, the untouched second one included.
  e->BannerLine1()->setText(QStringLiteral("NEW"));
  sim.clearLog();
  e->ApplyButton()->click();
  EXPECT_EQ(setCommandsOf(wire()).value(0), "^btNEW\\nSIMULATOR;");  // then the table, as on every apply
  EXPECT_EQ(e->StatusLabel()->text(), kReadIncomplete);
}

TEST_F(Reading, ASilentAmplifierStillOpensThePages) {
  setRevision("01.54");
  sim.setSilent(true);
  EditConfigV3* e = openHeld();
  e->StartQuery();
  // The read gives up its first query after four tries, and the closing steps still run: the pages
  // open and startup ends.
  EXPECT_EQ(commandsOf(wire()).mid(0, 4), QList<QByteArray>(4, "^aeab;"));
  EXPECT_TRUE(e->EditConfigPanelV3()->isEnabled());
  EXPECT_FALSE(e->m_startup);
  EXPECT_FALSE(e->LinuxAntMessage()->isHidden());
  EXPECT_TRUE(e->m_currentAntEnable.isEmpty());
  EXPECT_EQ(e->StatusLabel()->text(), kReadIncomplete);
  EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Reading, ACloseDuringTheReadStopsItBeforeItsNextQuery) {
  setRevision("01.54");
  // The banner's reply is held open for 200 ms and the close comes after 100, so it falls inside
  // the wait. This works only because waiting for a reply keeps handling events.
  fault("bt", {.lateSemicolonMs = 200});
  EditConfigV3* e = openHeld();
  QPointer<EditConfigV3> guard(e);
  e->show();
  QTimer::singleShot(100, e, [e] { e->close(); });  // the close box, while "^bt;" waits
  e->StartQuery();
  // The close takes effect between queries: the running one finishes and stores its value, and
  // ^stbab;, next in the order, is not sent.
  EXPECT_TRUE(wire().endsWith("^bt;"));
  EXPECT_EQ(e->m_currentBanner, QStringLiteral("QLX3742\\nSIMULATOR"));  // the running query ends
  EXPECT_FALSE(e->isVisible());
  // Outside an event loop a deferred deletion does not run by itself, so it is pushed here before
  // asking whether the editor is gone.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull());
  EXPECT_EQ(SharedInstance<EditConfigV3>::existing(), nullptr);
}

TEST_F(Reading, ReadsOverTheSerialLineToo) {
  link->Close();
  sim.setBaudRate(115200);
  ASSERT_TRUE(sim.startPty());
  Globals::m_Networked = false;
  link->SerialPort = sim.ptyPath();
  link->Baud = rateCodeOfBitsPerSecond(115200);
  ASSERT_TRUE(link->Open());
  setRevision("03.00");
  sim.updateState([](AmpState& s) { s.editor.banner = "LINE ONE\nLINE TWO"; });
  EditConfigV3* e = openHeld();
  e->StartQuery();
  EXPECT_EQ(e->BannerLine2()->text(), QStringLiteral("LINE TWO"));
  EXPECT_EQ(e->ATUSettingsPerBin(0)->text(), QStringLiteral("8"));
  EXPECT_EQ(e->m_OrigAntEnabledV3[10][1], QStringLiteral("2"));
  EXPECT_TRUE(e->wasRead(EditorModel::Setting::SettingsPerBin));
  // Two head requests, 22 for the table, 14 in the middle and 4 at the end make 42. One more would
  // mean a resend on the serial line.
  EXPECT_EQ(commandsOf(wire()).size(), 2 + 22 + 14 + 4);  // every request once
}

TEST_F(Reading, ALinkDroppedMidReadEndsItWithThePagesOpen) {
  setRevision("01.54");
  EditConfigV3* e = openHeld();
  // The three requests are 18 bytes, and the line drops once they have arrived. Whether the third
  // is still answered is left open: the checks name the second setting as read and the fourth as
  // not read.
  sim.hangUpAfterReceived(QByteArray("^aeab;^apab;^hsab;").size());
  e->StartQuery();
  EXPECT_TRUE(e->wasRead(EditorModel::Setting::AntPreferred));
  EXPECT_FALSE(e->wasRead(EditorModel::Setting::AtuModeSwitch));
  EXPECT_FALSE(e->m_startup);
  EXPECT_TRUE(e->EditConfigPanelV3()->isEnabled());
  EXPECT_EQ(e->StatusLabel()->text(), kReadIncomplete);
  EXPECT_TRUE(messages.isEmpty());
}

// Unlike a read, an apply is not cut short by a close. The window is closed while the port's reply
// is due, yet the banner still goes out and its pending value becomes the read one.
TEST_F(Reading, ACloseDuringAnApplyWaitsForItsEnd) {
  setRevision("01.54");
  EditConfigV3* e = openHeld();
  e->StartQuery();
  e->show();
  e->m_currentNetPortPending = QStringLiteral("1600");
  e->m_currentBannerPending = QStringLiteral("A\\nB");
  fault("cp", {.lateSemicolonMs = 200});
  sim.clearLog();
  QTimer::singleShot(100, e, [e] { e->close(); });  // while the port's reply is awaited
  e->ApplyChanges();
  EXPECT_EQ(setCommandsOf(wire()), (QList<QByteArray>{"^cp 1600;", "^btA\\nB;"}));
  EXPECT_EQ(e->m_currentBanner, QStringLiteral("A\\nB"));
  EXPECT_FALSE(e->isVisible());
}

// Over a main window at the screen's left edge the editor's first tab would be off screen.
TEST_F(Reading, OpensInsideTheScreenOfTheMainWindow) {
  const uitest::ScreenLayout laptop({{{0, 0, 1600, 900}, {0, 0, 1600, 870}}});
  struct Case {
    QRect main;
    QPoint at;
  };
  // The figures fit an editor 1065 wide, centred over the main window and 55 below its top. For a
  // window at 0, 600 wide, that gives (600 - 1065) / 2 = -232, moved to 0; at 1200 it gives 967,
  // moved to 1600 - 1065 = 535, the last place that fits.
  const Case cases[] = {
      {QRect(0, 50, 600, 540), QPoint(0, 105)},       // -232 moved in
      {QRect(1200, 100, 600, 540), QPoint(535, 155)},  // 967 moved in
      {QRect(500, 180, 600, 540), QPoint(267, 235)},   // fits: the designed place
  };
  for (const Case& c : cases) {
    editortest::closeEditor();
    Window1::instance()->setContentGeometry(c.main);
    EditConfigV3* e = EditConfigV3::instance();
    e->QueryTimer()->setMode(Timer::ModeOff);
    EXPECT_EQ(e->geometry().topLeft(), c.at) << c.main.left();
  }
  editortest::closeEditor();
}

TEST_F(Reading, OpensOverTheMainWindowAndReadsOneSecondLater) {
  struct Case {
    QRect main;
    QPoint at;
  };
  // The same centring as above, but no screen layout is set up and nothing is moved in: (2 * 500 +
  // 700 - 1065) / 2 = 317, while the window at 100, 600 wide, gives -132, which stays.
  const Case cases[] = {
      {QRect(100, 40, 600, 400), QPoint(-132, 95)},
      {QRect(500, 80, 700, 400), QPoint(317, 135)},
      {QRect(100, 80, 800, 500), QPoint(-32, 135)},
  };
  for (const Case& c : cases) {
    editortest::closeEditor();
    Window1::instance()->setContentGeometry(c.main);
    EditConfigV3* e = EditConfigV3::instance();
    e->QueryTimer()->setMode(Timer::ModeOff);
    EXPECT_EQ(e->geometry().topLeft(), c.at) << c.main.left() << "," << c.main.width();
  }
  editortest::closeEditor();
  sim.clearLog();
  // Started before the editor exists, so the time measured includes the timer's whole second and
  // the lower bound below cannot fail by a late start.
  QElapsedTimer sinceOpen;
  sinceOpen.start();
  EditConfigV3* e = EditConfigV3::instance();
  EXPECT_EQ(e->StatusLabel()->text(), QStringLiteral("Initializing..."));
  EXPECT_TRUE(e->m_startup);
  EXPECT_FALSE(e->EditConfigPanelV3()->isEnabled());
  EXPECT_EQ(e->QueryTimer()->mode(), Timer::ModeSingle);
  EXPECT_EQ(wire(), "");
  for (Control* control : e->controls().visualControls()) {
    if (auto* button = dynamic_cast<PushButton*>(control)) EXPECT_EQ(button->height(), 25) << control->name().toStdString();
    if (auto* label = dynamic_cast<Label*>(control)) EXPECT_EQ(label->textSize(), 12) << control->name().toStdString();
  }
  ASSERT_TRUE(sim.waitForText("^aeab;", 5000));
  EXPECT_GE(sinceOpen.elapsed(), 1000);
  // The read runs once: a second later nothing more has been asked.
  QElapsedTimer t;
  t.start();
  while (e->m_startup && t.elapsed() < 10000) QTest::qWait(20);
  EXPECT_FALSE(e->m_startup);
  // Longer than the timer's second, so a timer that repeats would have asked again by now.
  QTest::qWait(1300);
  EXPECT_EQ(wire().count("^aeab;"), 1);
  EXPECT_EQ(e->QueryTimer()->mode(), Timer::ModeOff);
}

TEST_F(Reading, EditConfigurationOpensOneModalEditorWithThePagesLocked) {
  Window1* main = Window1::instance();
  QList<EditConfigV3*> opened;
  bool pagesLocked = false;
  for (int opening = 0; opening < 2; ++opening) {
    // Queued before the click, because the click does not return while the modal editor is open;
    // the timer then fires inside the editor's own event loop.
    QTimer::singleShot(0, [&] {
      auto* editor = qobject_cast<EditConfigV3*>(QApplication::activeModalWidget());
      opened.append(editor);
      pagesLocked = !main->TabPanel1()->isEnabled();
      if (editor) editor->close();  // the close box
    });
    main->EditConfigButton()->click();
    // The closed editor is deleted here, so the second opening has to build a new one. The kept
    // pointers are only compared with null afterwards.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  ASSERT_EQ(opened.size(), 2);
  EXPECT_NE(opened[0], nullptr);
  EXPECT_NE(opened[1], nullptr);
  EXPECT_TRUE(pagesLocked);
  EXPECT_TRUE(main->TabPanel1()->isEnabled());
  EXPECT_EQ(SharedInstance<EditConfigV3>::existing(), nullptr);
}

}  // namespace
