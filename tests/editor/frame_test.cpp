// The editor's frame against the simulator: OK and Apply and what they send, a write left unanswered, Escape during and after the read, Help, and the page changes that move the focus.
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include "EditsFixture.h"
#include "platform/UniHelp.h"

namespace {

// The whole firmware-3.00 table as the simulator's defaults hold it: each band's write and its query.
QByteArray tableWrites() {
  QByteArray out;
  for (int band = 0; band <= 10; ++band) {
    const QByteArray command = "^ae" + QByteArray::number(band).rightJustified(2, '0') + "all";
    out += command + "12" + QByteArray(30, 'D') + ";" + command + ";";
  }
  for (int band = 0; band <= 10; ++band) {
    const QByteArray command = "^ap" + QByteArray::number(band).rightJustified(2, '0');
    out += command + "0;" + command + ";";
  }
  return out;
}

TEST_F(Edits, OkWithoutEditsSendsNothingBelow300AndTheWholeTableFrom300) {
  for (const QByteArray revision : {"01.52", "01.54", "03.00"}) {
    SCOPED_TRACE(revision.toStdString());
    EditConfigV3* e = openRead(revision);
    QPointer<EditConfigV3> guard(e);
    e->show();
    ASSERT_FALSE(e->ApplyButton()->isEnabled());
    e->SaveButton()->click();
    EXPECT_EQ(wire(), revision == "03.00" ? tableWrites() : QByteArray());
    EXPECT_FALSE(e->isVisible());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    EXPECT_TRUE(messages.isEmpty());
  }
}

TEST_F(Edits, OkWritesTheEditsThenCloses) {
  EditConfigV3* e = openRead("01.54");
  e->show();
  e->PortNumField()->setText(QStringLiteral("1600"));
  e->BannerLine2()->setText(QStringLiteral("SIM"));
  // The apply runs with the frame locked and "Saving..." shown.
  bool lockedWhileWriting = false;
  QString statusWhileWriting;
  QTimer::singleShot(5, e, [&] {
    lockedWhileWriting = !e->EditConfigPanelV3()->isEnabled() && !e->SaveButton()->isEnabled() &&
                         !e->CancelButton()->isEnabled() && !e->HelpButton()->isEnabled();
    statusWhileWriting = e->StatusLabel()->text();
  });
  fault("cp", {.lateSemicolonMs = 50});
  e->SaveButton()->click();
  EXPECT_EQ(setCommandsOf(wire()), (QList<QByteArray>{"^cp 1600;", "^btQLX3742\\nSIM;"}));
  EXPECT_TRUE(lockedWhileWriting);
  EXPECT_EQ(statusWhileWriting, QStringLiteral("Saving..."));
  EXPECT_FALSE(e->isVisible());
  EXPECT_EQ(settings().port, "1600");
}

TEST_F(Edits, ApplyAfterAnUnansweredWriteKeepsTheWindowAndApplyOn) {
  EditConfigV3* e = openRead("01.54");
  e->show();
  e->PortNumField()->setText(QStringLiteral("1600"));
  e->IPField()->setText(QStringLiteral("10.0.0.9"));
  ASSERT_TRUE(e->ApplyButton()->isEnabled());
  fault("cp", {.silentTries = 4});
  EXPECT_EQ(pressApply(e), QList<QByteArray>(4, "^cp 1600;")) << "the first write fails: nothing after it";
  EXPECT_EQ(messages, QStringList({"Net Port write failed"}));
  EXPECT_EQ(e->StatusLabel()->text(), QString());
  EXPECT_TRUE(e->ApplyButton()->isEnabled());
  EXPECT_TRUE(e->isVisible());
  EXPECT_TRUE(e->EditConfigPanelV3()->isEnabled());
  EXPECT_TRUE(e->SaveButton()->isEnabled());
  EXPECT_TRUE(e->CancelButton()->isEnabled());
  EXPECT_TRUE(e->HelpButton()->isEnabled());
  // Again: every setting that still differs, the one written before included.
  EXPECT_EQ(pressApply(e), (QList<QByteArray>{"^cp 1600;", "^ip 10.0.0.9;"}));
  EXPECT_FALSE(e->ApplyButton()->isEnabled());
  EXPECT_TRUE(e->isVisible());
  // A later edit enables it again; an edit undone disables it.
  e->BannerLine1()->setText(QStringLiteral("QLX"));
  EXPECT_TRUE(e->ApplyButton()->isEnabled());
  e->BannerLine1()->setText(QStringLiteral("QLX3742"));
  EXPECT_FALSE(e->ApplyButton()->isEnabled());
}

TEST_F(Edits, OkClosesAfterAFailedWriteToo) {
  EditConfigV3* e = openRead("01.54");
  e->show();
  e->BannerLine1()->setText(QStringLiteral("NEW"));
  fault("bt", {.silentTries = 4});
  e->SaveButton()->click();
  EXPECT_EQ(messages, QStringList({"Banner write failed"}));
  EXPECT_FALSE(e->isVisible());
  EXPECT_EQ(settings().banner, "NEW\nSIMULATOR") << "the write reached the amplifier; only its echo was lost";
}

TEST_F(Edits, ApplyDuringOksWritesDoesNothing) {
  EditConfigV3* e = openRead("01.54");
  e->show();
  e->PortNumField()->setText(QStringLiteral("1600"));
  fault("cp", {.lateSemicolonMs = 100});
  QTimer::singleShot(30, e, [e] { e->ApplyButton()->click(); });
  e->SaveButton()->click();
  EXPECT_EQ(setCommandsOf(wire()), QList<QByteArray>{"^cp 1600;"});
  EXPECT_FALSE(e->isVisible());
}

TEST_F(Edits, EscapeDoesNothingDuringTheReadAndClosesAfterIt) {
  setRevision("01.54");
  fault("bt", {.lateSemicolonMs = 150});
  EditConfigV3* e = EditConfigV3::instance();
  e->QueryTimer()->setMode(Timer::ModeOff);
  e->show();
  e->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(e));
  bool openAfterEscape = false;
  QTimer::singleShot(50, e, [&] {
    QTest::keyClick(e, Qt::Key_Escape);
    openAfterEscape = e->isVisible();
  });
  e->StartQuery();
  EXPECT_TRUE(openAfterEscape);
  EXPECT_TRUE(e->isVisible());
  EXPECT_TRUE(e->wasRead(EditorModel::Setting::SettingsPerBin)) << "the read ran to its end";
  QTest::keyClick(e, Qt::Key_Escape);
  EXPECT_FALSE(e->isVisible());
  EXPECT_EQ(sim.state().editor.port, "1500");
}

TEST_F(Edits, HelpShowsTheEditorsPageAndKeepsTheEdits) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QFile page(QDir(folder.path()).filePath("EditConfiguration.htm"));
  ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  page.write("<html><body>Editing the configuration</body></html>");
  page.close();
  UniHelpEngine engine;
  engine.HelpFolder = folder.path();
  UniHelpEngine* before = UniHelpGlobals::UniHelp;
  UniHelpGlobals::UniHelp = &engine;

  EditConfigV3* e = openRead("01.54");
  e->show();
  e->GatewayField()->setText(QStringLiteral("192.168.1.254"));
  e->HelpButton()->click();
  ASSERT_NE(engine.helpWindow(), nullptr);
  EXPECT_EQ(QFileInfo(engine.helpWindow()->currentPage()).fileName(), QStringLiteral("EditConfiguration.htm"));
  EXPECT_EQ(QFileInfo(engine.helpWindow()->currentPage()).absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
  EXPECT_TRUE(e->isVisible());
  EXPECT_EQ(e->m_currentNetGatewayPending, QStringLiteral("192.168.1.254"));
  EXPECT_TRUE(e->ApplyButton()->isEnabled());
  EXPECT_TRUE(wire().isEmpty());
  delete engine.helpWindow();
  UniHelpGlobals::UniHelp = before;
}

TEST_F(Edits, OnlyTheBannerPageTakesTheFocusIntoTheBanner) {
  EditConfigV3* e = openRead("01.54");
  e->show();
  e->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(e));
  e->BannerLine1()->setText(QStringLiteral("HELLO"));
  for (int page = 0; page <= 10; ++page) {
    SCOPED_TRACE(page);
    e->EditConfigPanelV3()->setValue(0);
    e->RetuneBand(0)->setFocus();
    e->BannerLine1()->deselect();
    e->EditConfigPanelV3()->setValue(page);
    QApplication::processEvents();
    QWidget* const expected = page == 8    ? static_cast<QWidget*>(e->IPField())
                              : page == 9  ? static_cast<QWidget*>(e->PF1Text())
                              : page == 10 ? static_cast<QWidget*>(e->BannerLine1())
                                           : nullptr;
    if (expected) EXPECT_EQ(e->focusWidget(), expected);
    else EXPECT_NE(e->focusWidget(), e->BannerLine1());
    EXPECT_EQ(e->BannerLine1()->selectedText(), page == 10 ? QStringLiteral("HELLO") : QString());
  }
}

// Typing after choosing a page changes what that page shows, never the banner on its hidden page.
TEST_F(Edits, TypingOnTheNetworkOrPfKeysPageLeavesTheBannerAlone) {
  struct Case {
    int page;
    const char* keys;
    QList<QByteArray> sent;
  };
  const Case cases[] = {
      {8, "\b\b\b10", {"^ip 192.168.1.10;"}},
      {9, "bpt01;", {"^pf1bpt01,bpt18;"}},  // the caret starts before the text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    EditConfigV3* e = openRead("01.54");
    e->show();
    e->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e));
    e->EditConfigPanelV3()->setValue(c.page);
    QApplication::processEvents();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(c.keys));
    sim.clearLog();
    QTest::mouseClick(e->SaveButton(), Qt::LeftButton);
    EXPECT_FALSE(wire().contains("^bt")) << wire().toStdString();
    EXPECT_EQ(setCommandsOf(wire()), c.sent);
    EXPECT_EQ(settings().banner, "QLX3742\nSIMULATOR");
    EXPECT_FALSE(e->isVisible());
    EXPECT_TRUE(messages.isEmpty());
  }
}

}  // namespace
