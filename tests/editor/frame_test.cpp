// The editor's frame against the simulator: OK and Apply and what they send, a write left unanswered, Escape during and after the read, Help, and the page changes that move the focus.
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTabBar>
#include <QTimer>

#include "EditsFixture.h"
#include "platform/UniHelp.h"

namespace {

QString nameOf(QWidget* w) {
  auto* control = dynamic_cast<Control*>(w);
  if (!control) return w ? QStringLiteral("<%1>").arg(QString::fromLatin1(w->metaObject()->className())) : "<none>";
  return control->isArrayElement() ? QStringLiteral("%1(%2)").arg(control->name()).arg(control->index())
                                   : control->name();
}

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

// "Network" and "PF Keys" focus their first tab stop (DHCP, PF1) with nothing selected; "Banner"
// its first line, selected; the first eight pages leave the focus alone.
TEST_F(Edits, ChoosingAPageFocusesItsFirstControlOnlyOnTheLastThree) {
  EditConfigV3* e = openRead("01.54");
  e->show();
  e->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(e));
  e->BannerLine1()->setText(QStringLiteral("HELLO"));
  e->PF1Text()->setText(QStringLiteral("bpt18;"));
  for (int page = 0; page <= 10; ++page) {
    SCOPED_TRACE(page);
    e->EditConfigPanelV3()->setValue(4);
    e->RetuneBand(0)->setFocus();
    e->BannerLine1()->deselect();
    e->EditConfigPanelV3()->setValue(page);
    QApplication::processEvents();
    QWidget* const expected = page == 8    ? static_cast<QWidget*>(e->DHCP())
                              : page == 9  ? static_cast<QWidget*>(e->PF1Text())
                              : page == 10 ? static_cast<QWidget*>(e->BannerLine1())
                              : page == 4  ? static_cast<QWidget*>(e->RetuneBand(0))
                                           : nullptr;
    if (expected) EXPECT_EQ(e->focusWidget(), expected) << nameOf(e->focusWidget()).toStdString();
    else EXPECT_NE(e->focusWidget(), e->BannerLine1());
    EXPECT_EQ(e->BannerLine1()->selectedText(), page == 10 ? QStringLiteral("HELLO") : QString());
    EXPECT_FALSE(e->PF1Text()->textCursor().hasSelection());
    EXPECT_FALSE(e->DHCP()->value()) << "focused, not clicked";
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
      {8, " ", {"^dh1;"}},                  // the space ticks the first control, DHCP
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

// After a read that stopped at the IP address its field is empty; choosing "Network" by the
// mouse, from any page, and then clicking into another field flags nothing the user left alone.
TEST_F(Edits, ChoosingNetworkAfterAnIncompleteReadFlagsNothing) {
  for (int from : {0, 9, 10}) {
    SCOPED_TRACE(from);
    EditConfigV3* e = openRead("01.54", "agree", [](SimEditorSettings& s) { s.faults["ip"] = {.silentTries = 4}; });
    ASSERT_FALSE(e->wasRead(EditorModel::Setting::NetIP));
    e->show();
    e->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e));
    e->EditConfigPanelV3()->setValue(from);
    QApplication::processEvents();
    QTabBar* bar = e->EditConfigPanelV3()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(8).center());
    QApplication::processEvents();
    ASSERT_EQ(e->EditConfigPanelV3()->value(), 8);
    EXPECT_EQ(QApplication::focusWidget(), e->DHCP()) << nameOf(QApplication::focusWidget()).toStdString();
    QTest::mouseClick(e->SubNetField(), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), e->SubNetField());
    for (Label* warning : {e->InvalidIPLabel(), e->InvalidPortLabel(), e->InvalidMaskLabel(), e->InvalidGatewayLabel()})
      EXPECT_TRUE(warning->isHidden()) << warning->name().toStdString();
    // A field left empty is flagged once the user has been in it; unchanged, it is not written
    // and stops nothing.
    QTest::mouseClick(e->IPField(), Qt::LeftButton);
    QTest::mouseClick(e->GatewayField(), Qt::LeftButton);
    EXPECT_FALSE(e->InvalidIPLabel()->isHidden());
    EXPECT_FALSE(e->InvalidMaskLabel()->isHidden());
    e->BannerLine1()->setText(QStringLiteral("NEW"));
    EXPECT_EQ(pressApply(e), QList<QByteArray>{"^btNEW\\nSIMULATOR;"});
    EXPECT_TRUE(messages.isEmpty());
  }
}

// Locking the frame for the read or an apply takes the focus; it comes back where it was, or to
// the shown page's first control when that control is disabled.
TEST_F(Edits, TheFocusComesBackAfterTheReadAndAfterApply) {
  setRevision("01.54");
  sim.updateState([](AmpState& s) { ASSERT_TRUE(applyEditorPreset("agree", s.editor)); });
  EditConfigV3* e = EditConfigV3::instance();
  e->QueryTimer()->setMode(Timer::ModeOff);
  e->show();
  e->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(e));
  e->StartQuery();
  EXPECT_EQ(QApplication::focusWidget(), e->AntennaBandButton(0)) << nameOf(QApplication::focusWidget()).toStdString();

  struct Case {
    int page;
    QWidget* focused;  // when Apply is pressed (from code: the focus stays put)
    QWidget* after;
  };
  const Case cases[] = {
      {10, e->BannerLine2(), e->BannerLine2()},
      {8, e->PortNumField(), e->PortNumField()},
      {3, e->HelpButton(), e->HelpButton()},
      {10, e->ApplyButton(), e->BannerLine1()},  // Apply ends disabled
      {8, e->ApplyButton(), e->DHCP()},
  };
  int edit = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(nameOf(c.focused).toStdString());
    e->EditConfigPanelV3()->setValue(c.page);
    e->BannerLine2()->setText(QStringLiteral("EDIT %1").arg(++edit));
    c.focused->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), c.focused);
    sim.clearLog();
    e->ApplyButton()->click();
    QApplication::processEvents();
    EXPECT_EQ(setCommandsOf(wire()).size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), c.after) << nameOf(QApplication::focusWidget()).toStdString();
  }
  // Typing goes on where the focus came back to.
  e->EditConfigPanelV3()->setValue(8);
  e->PortNumField()->setFocus();
  e->PortNumField()->setText(QStringLiteral("160"));
  e->ApplyButton()->click();
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
  EXPECT_EQ(e->PortNumField()->text(), QStringLiteral("1601"));
  EXPECT_TRUE(messages.isEmpty());
}

}  // namespace
