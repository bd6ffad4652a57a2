// The groups of main-window controls switched together: the Operate page's controls, those that need a working amplifier, and the advanced items.
#include "app/Globals.h"
#include "app/Window1.h"
#include "ui/FormKit.h"

namespace {
constexpr int kMacroButtons = 16;
}  // namespace

void Window1::EnableControls(bool enable) {
  QWidget* const controls[] = {
      OperateDisplay(), OperateATUTuneButton(), OperateATUModeButton(), OperateStoreButton(),
      OperateAntennaButton(), OperateStatusButton(), OperateMenuButton(), OperateEditButton(),
      OperateUpButton(), OperateDnButton(), OperateResetButton(), OperateInfoButton(),
      OperateModeButton(), OperatePF1Button(), OperatePF2Button(), OperateATUInButton(),
      OperateATUBypassButton(), OperateFaultButton(), OperateOvrButton(), OperateButton(),
      OperateStandbyButton(), OperateCBTXSide(), OperateForwardPower(), OperateReflectedPower(),
      OperateInputPower(), OperateDissPower(), OperateEfficiency(), OperateSWR(),
      OperateBypassSWR(), OperatePAVoltage(), OperatePACurrent(), OperateTemperature(),
      OperateFrequency(), OperateBandGroup(), OperateATUGroup(), OperateCapacitanceGroup(),
      OperateInductanceGroup()};
  for (QWidget* control : controls) control->setEnabled(enable);
  // The amplifier's power is switched over the serial line only.
  OperateCBPower()->setEnabled(enable && !Globals::m_Networked);
}

void Window1::UIElementsEnable(bool enable) {
  QWidget* const controls[] = {SendQLX3742Button(), OperatePAVoltage(), OperatePACurrent(), OperateTemperature(),
                               OperateBandGroup(), OperateInputPower(), OperateSWR(), SaveConfig(),
                               RestoreConfig(), DisplayFaultTable(), TesterField(), ClearButton()};
  for (QWidget* control : controls) control->setEnabled(enable);
  for (int i = 0; i < kMacroButtons; ++i) CommandMacroButton(i)->setEnabled(enable);
}

void Window1::SetAdvancedControls(bool show) {
  QWidget* const controls[] = {OperateDissPwrLabel(), OperateDissPower(), OperateEfficiency(),
                               OperateEfficiencyLabel(), OperateCBTXSide(), OperateCapacitanceGroup(),
                               OperateInductanceGroup(), OperateStoreButton(), OperatePAVoltage(),
                               OperatePAVoltageLabel()};
  for (QWidget* control : controls) control->setVisible(show);
}
