// The Configuration page's three maintenance buttons: each shows its dialog modally with the pages locked, and frees them once it has closed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "MaintenanceFixture.h"
#include "core/Globals.h"
#include "maintenance/MemoryErase.h"
#include "maintenance/ResetConfig.h"
#include "maintenance/SetTime.h"
#include "ui/FormKit.h"
#include "link/LinkState.h"

namespace {

class ConfigurationPageTest : public MaintenanceFixture {};

TEST_F(ConfigurationPageTest, EachButtonShowsItsDialogModallyWithThePagesLocked) {
  struct Case {
    PushButton* button;
    const char* dialogClass;
    const char* title;
  };
  const Case cases[] = {
      {window->ATUMemoryEraseButton(), "MemoryErase", "Antenna Tuner Memory Erase"},
      {window->ResetConfigButton(), "ResetConfig", "Reset Configuration to Factory Default"},
      {window->SetDateTimeButton(), "SetTime", "Set QLX3742 Date and Time"},
  };
  Globals::m_FirmwareStatus = QStringLiteral("Main");  // the page's buttons are enabled
  window->TabPanel1()->setValue(3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dialogClass);
    ASSERT_TRUE(c.button->isEnabled());
    QString shownClass;
    QString shownTitle;
    bool pagesLocked = false;
    QTimer::singleShot(100, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      shownClass = modal->metaObject()->className();
      shownTitle = modal->windowTitle();
      pagesLocked = !window->TabPanel1()->isEnabled();
      modal->close();
    });
    c.button->click();
    EXPECT_EQ(shownClass, c.dialogClass);
    EXPECT_EQ(shownTitle, c.title);
    EXPECT_TRUE(pagesLocked);
    EXPECT_TRUE(window->TabPanel1()->isEnabled());
  }
  // Closed at once, the erase and reset dialogs sent nothing; the clock dialog may have asked.
  EXPECT_FALSE(received().contains("^em"));
  EXPECT_FALSE(received().contains("^I;"));
}

}  // namespace
