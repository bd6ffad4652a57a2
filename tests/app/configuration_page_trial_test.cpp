// The Configuration page's seven buttons one after the other in one program, against one simulator over its paced pty: each dialog's main road, and what each leaves for the next.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QSerialPort>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "MainWindowFixture.h"
#include "core/Globals.h"
#include "config/ConfigSeams.h"
#include "editor/EditConfigV3.h"
#include "faultlog/FaultTableWindow.h"
#include "link/DataIO.h"
#include "link/LinkMessages.h"
#include "link/LinkState.h"
#include "maintenance/MemoryErase.h"
#include "maintenance/ResetConfig.h"
#include "maintenance/SetTime.h"
#include "platform/ModalMessage.h"
#include "platform/Waits.h"
#include "sim/AmpSimulator.h"
#include "sim/ConfigMemory.h"
#include "sim/FaultTable.h"
#include "ui/FormKit.h"

namespace {

constexpr int kConfigurationPage = 3;
constexpr int kOperatePage = 2;

// Runs events until done() holds or ms have passed; whether it holds.
bool runUntil(const std::function<bool()>& done, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms) return false;
    runEventsFor(5);
  }
  return true;
}

// Dialogs still on the screen besides the main window.
QStringList visibleDialogs() {
  QStringList out;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible() && qobject_cast<QDialog*>(widget)) out << widget->metaObject()->className();
  return out;
}

class ConfigurationPageTrial : public ::testing::Test {
 protected:
  void SetUp() override {
    setModalMessageHook([this](const QString& text) { boxes << text; });
    setLinkMessageHook([this](LinkMessageKind, const QString& text) { boxes << text; });
    SaveRestoreConfig::setSaveFileHook([this](const QString&, const QString&) { return configPath(); });
    SaveRestoreConfig::setOpenFileHook([this](const QString&) { return configPath(); });
    SaveRestoreConfig::setYesNoHook([](const QString&, const QString&) { return true; });

    // A line fast enough that the whole memory's save and restore stay within a minute or two,
    // paced as a real one.
    sim.setBaudRate(kLineSpeed);
    sim.setRevision("01.54");
    SimFaultTable::fillSample(sim.configMemory());
    ASSERT_TRUE(sim.startPty());

    window = uitest::openedMainWindow();
    connectOverPty();
  }
  void TearDown() override {
    SaveRestoreConfig::setSaveFileHook({});
    SaveRestoreConfig::setOpenFileHook({});
    SaveRestoreConfig::setYesNoHook({});
    setLinkMessageHook({});
    setModalMessageHook({});
  }

  // The typed device path, then "Test Communications", as a user whose port is not listed.
  void connectOverPty() {
    window->TabPanel1()->setValue(0);
    window->PortCheck()->setValue(false);
    window->PortField()->setText(sim.ptyPath());
    window->PortCheck()->setValue(true);
    ASSERT_TRUE(window->Serial1()->isOpen());
    window->TestCommunications()->click();
    ASSERT_EQ(Globals::m_FirmwareStatus, QStringLiteral("Main")) << boxes.join('|').toStdString();
    boxes.clear();
    window->TabPanel1()->setValue(kConfigurationPage);
    runEventsFor(50);
  }

  QString configPath() const { return folder.path() + "/trial.QLX3742Config"; }

  // Presses button and lets act drive the modal dialog it shows (called every 10 ms with the
  // active modal widget until it returns true); a dialog still open after ms is closed.
  void runDialog(PushButton* button, const std::function<bool(QWidget*)>& act, int ms) {
    bool acted = false;
    bool timedOut = false;
    QElapsedTimer clock;
    clock.start();
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (clock.elapsed() > ms) {
        timedOut = true;
        if (modal) modal->close();
        return;
      }
      if (modal && !acted) acted = act(modal);
    });
    driver.start(10);
    sim.clearLog();
    button->click();
    driver.stop();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(timedOut) << button->name().toStdString();
    EXPECT_TRUE(acted) << button->name().toStdString();
  }

  // What every button must leave behind.
  void expectPageFree(const char* after) {
    SCOPED_TRACE(after);
    EXPECT_TRUE(window->TabPanel1()->isEnabled());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(visibleDialogs(), QStringList());
    EXPECT_EQ(window->TabPanel1()->value(), kConfigurationPage);
  }

  // The Operate page polls the amplifier again once it is shown.
  void expectOperatePolls() {
    sim.clearLog();
    window->TabPanel1()->setValue(kOperatePage);
    EXPECT_TRUE(runUntil([&] { return sim.receivedBytes().count("^ds;") >= 3; }, 5000))
        << sim.receivedBytes().left(300).toStdString();
    window->TabPanel1()->setValue(kConfigurationPage);
    runEventsFor(300);  // the batch in flight ends
  }

  static constexpr int kLineSpeed = 230400;
  AmpSimulator sim;
  Window1* window = nullptr;
  QStringList boxes;
  QTemporaryDir folder;
};

TEST_F(ConfigurationPageTrial, EveryButtonRunsItsMainRoadAndLeavesThePageToTheNext) {
  // The editor: the read, one setting changed, OK.
  runDialog(
      window->EditConfigButton(),
      [](QWidget* modal) {
        auto* editor = qobject_cast<EditConfigV3*>(modal);
        if (!editor || editor->m_startup || !editor->EditConfigPanelV3()->isEnabled()) return false;
        editor->PortNumField()->setText(QStringLiteral("1600"));
        editor->SaveButton()->click();
        return true;
      },
      20000);
  EXPECT_TRUE(sim.receivedBytes().contains("^cp 1600;^cp;")) << sim.receivedBytes().toStdString();
  EXPECT_EQ(sim.state().editor.port, "1600");
  expectPageFree("the editor");
  expectOperatePolls();

  // The fault table: listed from the newest record down to the erased slot.
  QString listed;
  runDialog(
      window->DisplayFaultTable(),
      [&](QWidget* modal) {
        auto* viewer = qobject_cast<FaultTableWindow*>(modal);
        if (!viewer || viewer->m_loadingFaultEntries || viewer->TextArea1()->text().isEmpty()) return false;
        listed = viewer->TextArea1()->text();
        viewer->PushButton1()->click();
        return true;
      },
      20000);
  EXPECT_EQ(listed.count(u'\n'), 40) << listed.toStdString();
  EXPECT_TRUE(listed.startsWith(QStringLiteral(" 12 25-01-09T08:00:00 00 - ON  1 times firmware version 01.25\n"))) << listed.left(80).toStdString();
  expectPageFree("the fault table");

  // The save, then a restore of what it wrote into a memory zeroed meanwhile.
  const QByteArray before = sim.configMemory().read(0, SimConfigMemory::kSize);
  sim.clearLog();
  window->SaveConfig()->click();
  ASSERT_TRUE(QFile::exists(configPath())) << boxes.join('|').toStdString();
  expectPageFree("the save");
  sim.configMemory().fill('\0');
  window->RestoreConfig()->click();
  // The restore writes the lines from 0x100 to the one at 0x38000.
  const int firstWritten = 0x100;
  const int writtenBytes = 0x38040 - firstWritten;
  EXPECT_TRUE(sim.configMemory().read(firstWritten, writtenBytes) == before.mid(firstWritten, writtenBytes))
      << boxes.join('|').toStdString() << window->StatusField()->toPlainText().right(400).toStdString();
  EXPECT_GE(sim.configMemory().powerOffs(), 1);
  expectPageFree("the restore");
  expectOperatePolls();
  boxes.clear();

  // The erase of antenna 1's memories on the 50 MHz band.
  runDialog(
      window->ATUMemoryEraseButton(),
      [&](QWidget* modal) {
        auto* erase = qobject_cast<MemoryErase*>(modal);
        if (!erase) return false;
        erase->EraseAntennaButton(1)->click();
        erase->CloseButton()->click();
        return true;
      },
      10000);
  EXPECT_TRUE(sim.receivedBytes().contains("^em101;^rv;")) << sim.receivedBytes().toStdString();
  expectPageFree("the erase");

  // The clock: read, then set.
  QString shownClock;
  runDialog(
      window->SetDateTimeButton(),
      [&](QWidget* modal) {
        auto* setTime = qobject_cast<SetTime*>(modal);
        if (!setTime || !setTime->OKButton()->isEnabled() || setTime->QLXTime()->text().isEmpty()) return false;
        shownClock = setTime->QLXTime()->text();
        setTime->OKButton()->click();
        return true;
      },
      10000);
  EXPECT_FALSE(shownClock.isEmpty());
  EXPECT_TRUE(sim.receivedBytes().contains("^cc;")) << sim.receivedBytes().toStdString();
  // The set goes out as the window closes, unanswered; the line delivers it.
  EXPECT_TRUE(sim.waitForText("^cc2", 2000)) << sim.receivedBytes().toStdString();
  expectPageFree("the clock");

  // The reset: the guard word, the power cycle, the amplifier found again.
  const int powerOffs = sim.configMemory().powerOffs();
  runDialog(
      window->ResetConfigButton(),
      [&](QWidget* modal) {
        auto* reset = qobject_cast<ResetConfig*>(modal);
        if (!reset) return false;
        reset->OKButton()->click();
        return true;
      },
      20000);
  EXPECT_TRUE(sim.receivedBytes().contains("^cf;")) << sim.receivedBytes().toStdString();
  EXPECT_TRUE(sim.receivedBytes().contains("^ec")) << sim.receivedBytes().toStdString();
  EXPECT_GT(sim.configMemory().powerOffs(), powerOffs);
  EXPECT_EQ(boxes, QStringList());
  expectPageFree("the reset");
  expectOperatePolls();
  EXPECT_EQ(Globals::m_FirmwareStatus, QStringLiteral("Main"));
}

TEST_F(ConfigurationPageTrial, ALinkLostUnderOneDialogIsToldOnceAndTheNextDialogWorksOnceReconnected) {
  // The amplifier vanishes while the fault table is being read.
  bool hungUp = false;
  runDialog(
      window->DisplayFaultTable(),
      [&](QWidget* modal) {
        auto* viewer = qobject_cast<FaultTableWindow*>(modal);
        if (!viewer) return false;
        if (!hungUp && viewer->TextArea1()->text().count(u'\n') >= 3) {
          sim.hangUp(SimTransport::Pty);
          hungUp = true;
        }
        if (!hungUp || viewer->m_loadingFaultEntries) return false;
        viewer->PushButton1()->click();
        return true;
      },
      20000);
  EXPECT_EQ(boxes.count(QStringLiteral("Fault Table Read Failed...")), 1) << boxes.join('|').toStdString();
  expectPageFree("the failed fault table");

  // Connected again, the clock dialog reads and sets as ever.
  ASSERT_TRUE(sim.restorePty());
  connectOverPty();
  runDialog(
      window->SetDateTimeButton(),
      [&](QWidget* modal) {
        auto* setTime = qobject_cast<SetTime*>(modal);
        if (!setTime || !setTime->OKButton()->isEnabled() || setTime->QLXTime()->text().size() != 17) return false;
        setTime->OKButton()->click();
        return true;
      },
      10000);
  EXPECT_TRUE(sim.waitForText("^cc2", 2000)) << sim.receivedBytes().toStdString();
  expectPageFree("the clock after the reconnection");
  expectOperatePolls();
}

}  // namespace
