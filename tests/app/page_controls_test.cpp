// The main window's control groups: the Operate page's controls, the amplifier-dependent controls, the advanced items.
#include <gtest/gtest.h>

#include "app/Window1.h"
#include "link/LinkState.h"
#include "ui/FormKit.h"

namespace {

class PageControlsTest : public ::testing::Test {
protected:
  void SetUp() override { window = Window1::instance(); }
  void TearDown() override {
    // The flag has to be cleared before EnableControls(true), which leaves OperateCBPower off
    // while m_Networked is set; in the other order the button would stay disabled for later tests.
    Globals::m_Networked = false;
    window->EnableControls(true);
    window->UIElementsEnable(true);
    window->SetAdvancedControls(false);
  }
  // OperateCBPower is left out because it depends on the network flag as well and is checked
  // separately.
  QList<QWidget*> operateControls() {
    return {window->OperateDisplay(), window->OperateATUTuneButton(), window->OperateStoreButton(),
            window->OperatePF2Button(), window->OperateATUInButton(), window->OperateStandbyButton(),
            window->OperateCBTXSide(), window->OperateForwardPower(), window->OperateFrequency(),
            window->OperateBandGroup(), window->OperateATUGroup(), window->OperateInductanceGroup()};
  }
  Window1* window = nullptr;
};

TEST_F(PageControlsTest, OperateControlsFollowTheFlagAndPowerStaysOffOnTheNetwork) {
  window->EnableControls(false);
  for (QWidget* control : operateControls()) EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
  EXPECT_FALSE(window->OperateCBPower()->isEnabled());

  Globals::m_Networked = true;
  // The controls were off before this call, so the checks show a real change: all the listed ones
  // come on and power alone stays off.
  window->EnableControls(true);
  for (QWidget* control : operateControls()) EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
  EXPECT_FALSE(window->OperateCBPower()->isEnabled());

  Globals::m_Networked = false;
  // EnableControls is called again after the flag changes, so that power is judged by the new
  // value.
  window->EnableControls(true);
  EXPECT_TRUE(window->OperateCBPower()->isEnabled());
}

TEST_F(PageControlsTest, AmplifierControlsAreSwitchedOffTogether) {
  window->UIElementsEnable(false);
  // The list type is spelled out because the accessors return pointers to different widget
  // classes, from which no common type can be deduced.
  for (QWidget* control : std::initializer_list<QWidget*>{
           window->SendQLX3742Button(), window->OperatePAVoltage(), window->OperateSWR(), window->SaveConfig(),
           window->RestoreConfig(), window->DisplayFaultTable(), window->TesterField(), window->ClearButton()})
    EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
  // The macro buttons are numbered from 0 to 15.
  for (int i = 0; i < 16; ++i) EXPECT_FALSE(window->CommandMacroButton(i)->isEnabled()) << i;
  EXPECT_TRUE(window->EditConfigButton()->isEnabled());  // not in the group
  EXPECT_TRUE(window->EditMacrosButton()->isEnabled());
}

TEST_F(PageControlsTest, AdvancedItemsShowAndHideTogether) {
  // Some of these also appear in operateControls(). Hiding and disabling are separate states, so
  // such an item can be shown and disabled at the same time.
  const QList<QWidget*> advanced = {window->OperateDissPwrLabel(),    window->OperateDissPower(),
                                    window->OperateEfficiency(),      window->OperateEfficiencyLabel(),
                                    window->OperateCBTXSide(),        window->OperateCapacitanceGroup(),
                                    window->OperateInductanceGroup(), window->OperateStoreButton(),
                                    window->OperatePAVoltage(),       window->OperatePAVoltageLabel()};
  window->SetAdvancedControls(true);
  // isHidden() reads the item's own state, so the Operate page need not be the current one.
  for (QWidget* item : advanced) EXPECT_FALSE(item->isHidden()) << item->objectName().toStdString();
  window->SetAdvancedControls(false);
  for (QWidget* item : advanced) EXPECT_TRUE(item->isHidden()) << item->objectName().toStdString();
  // The ordinary readouts must survive the hiding, so a call that hid the whole page would fail
  // here.
  EXPECT_FALSE(window->OperateForwardPower()->isHidden());
  EXPECT_FALSE(window->OperateATUGroup()->isHidden());
}

}  // namespace
