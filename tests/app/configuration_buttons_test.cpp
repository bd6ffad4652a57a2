// The Configuration page's buttons and the Command Tester's Edit Macros and Clear.
#include <gtest/gtest.h>

#include <QApplication>
#include <QThread>
#include <QTimer>

#include "core/Globals.h"
#include "app/Window1.h"
#include "config/ConfigSeams.h"
#include "link/DataIO.h"
#include "link/LinkState.h"
#include "platform/Waits.h"
#include "sim/AmpSimulator.h"
#include "ui/FormKit.h"

namespace {

// Clicks buttons on the main window and checks the state they leave: the pages enabled, the link's
// input drained, the entry field intact. The file hooks return an empty path, so save and restore
// run without a person choosing a file. TearDown removes the hooks, closes the link and resets the
// globals, because later tests may use the same window.
class ConfigurationButtonsTest : public ::testing::Test {
protected:
  void SetUp() override {
    window = Window1::instance();
    Globals::m_FirmwareStatus = QStringLiteral("Main");
    window->TabPanel1()->setValue(3);
    // The save and restore file dialogs are dismissed.
    SaveRestoreConfig::setSaveFileHook([](const QString&, const QString&) { return QString(); });
    SaveRestoreConfig::setOpenFileHook([](const QString&) { return QString(); });
  }
  void TearDown() override {
    SaveRestoreConfig::setSaveFileHook({});
    SaveRestoreConfig::setOpenFileHook({});
    window->TabPanel1()->setValue(0);
    window->DataIO1()->Close();
    window->DataIO1()->Baud = 0;
    Globals::m_FirmwareStatus = QStringLiteral("Unknown");
  }
  Window1* window = nullptr;
};

TEST_F(ConfigurationButtonsTest, EveryButtonLeavesThePagesFreeAndTheConfigurationPageShown) {
  // A button whose dialog is built shows it modally: closed again as soon as it is up, with the
  // pages locked meanwhile.
  QList<bool> pagesLockedWhileShown;
  // A modal dialog keeps click() from returning, so closing it has to come from a timer running in
  // the dialog's own event loop. It repeats because several buttons open one.
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (QWidget* dialog = QApplication::activeModalWidget()) {
      // Sampled before close(), while the dialog still holds the pages locked.
      pagesLockedWhileShown.append(!window->TabPanel1()->isEnabled());
      dialog->close();
    }
  });
  closer.start(20);
  for (PushButton* button : {window->EditConfigButton(), window->SaveConfig(), window->RestoreConfig(),
                             window->DisplayFaultTable(), window->ATUMemoryEraseButton(), window->ResetConfigButton(),
                             window->SetDateTimeButton()}) {
    SCOPED_TRACE(button->name().toStdString());
    ASSERT_TRUE(button->isEnabled());
    button->click();
    // Carries out pending deleteLater() calls now, so a dialog left by one button is gone before
    // the next is pressed.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window->TabPanel1()->isEnabled());
    EXPECT_EQ(window->TabPanel1()->value(), 3);
    EXPECT_EQ(Globals::m_TabPanel, 3);
  }
  EXPECT_GE(pagesLockedWhileShown.size(), 3);  // at least the three maintenance dialogs
  EXPECT_FALSE(pagesLockedWhileShown.contains(false));
}

TEST_F(ConfigurationButtonsTest, SaveAndRestoreBeginWithTheLinkFlushed) {
  AmpSimulator sim;
  sim.setPacing(SimTransport::Pty, SimPacing::Instant);
  ASSERT_TRUE(sim.startPty());
  DataIO* link = window->DataIO1();
  link->SerialPort = sim.ptyPath();
  // Baud holds a rate code, not bits per second, hence the conversion.
  link->Baud = rateCodeOfBitsPerSecond(38400);
  ASSERT_TRUE(link->Open());
  for (PushButton* button : {window->SaveConfig(), window->RestoreConfig()}) {
    SCOPED_TRACE(button->name().toStdString());
    link->Write(QStringLiteral("^I;"));
    // Blocks the thread without running events, so no handler can read the answer in the meantime.
    QThread::msleep(50);  // the answer waits, unread
    sleepWithoutEvents(10);
    // Without bytes waiting here, the zero expected after the click would prove nothing.
    ASSERT_GT(link->BytesAvailable(), 0);
    button->click();
    sleepWithoutEvents(10);
    EXPECT_EQ(link->BytesAvailable(), 0);
  }
}

TEST_F(ConfigurationButtonsTest, ClearEmptiesTheTerminalAndLeavesTheEntryAlone) {
  window->TabPanel1()->setValue(4);
  window->TesterTermField()->setText(QStringLiteral("^QLX3742;\n^an1;\n"));
  // Both fields hold text, so a clear that reached the entry too would show.
  window->TesterField()->setText(QStringLiteral("^an;"));
  window->ClearButton()->click();
  EXPECT_TRUE(window->TesterTermField()->text().isEmpty());
  EXPECT_EQ(window->TesterField()->text(), "^an;");
  // The second click covers a terminal that is already empty.
  window->ClearButton()->click();
  EXPECT_TRUE(window->TesterTermField()->text().isEmpty());
  window->TesterField()->clear();
}

}  // namespace
