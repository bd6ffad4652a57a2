// Handlers of the remote front panel that are not built yet; each does nothing until its area replaces this file.
#include "app/Window1.h"

// The parameter has no name because the empty body never reads its sender; a body that needs the
// check box has to name it first. The signature must keep matching the declaration in Window1, or
// the definition no longer compiles.
void Window1::OperateCBPower_Action(CheckBox*) {}
void Window1::OperateStoreButton_Action(PushButton*) {}
void Window1::OperateATUTuneButton_Action(PushButton*) {}
void Window1::OperateATUBypassButton_Action(RadioButton*) {}
void Window1::OperateCBTXSide_Action(CheckBox*) {}
void Window1::OperateTFCapacitance_LostFocus(TextField*) {}
void Window1::OperateTFCapacitance_GotFocus(TextField*) {}
// Needs an explicit result, since using the value of a bool function that runs off its end is
// undefined behaviour. The answer is false for every key, whatever the field or the text.
bool Window1::OperateTFCapacitance_KeyDown(TextField*, const QString&) { return false; }
void Window1::OperateUDCapacitance_Up(UpDownArrows*) {}
void Window1::OperateUDCapacitance_Down(UpDownArrows*) {}
void Window1::OperateCBCapacitor_Action(CheckBox*) {}
bool Window1::OperateTFInductance_KeyDown(TextField*, const QString&) { return false; }
void Window1::OperateTFInductance_LostFocus(TextField*) {}
void Window1::OperateTFInductance_GotFocus(TextField*) {}
void Window1::OperateUDInductance_Down(UpDownArrows*) {}
void Window1::OperateUDInductance_Up(UpDownArrows*) {}
void Window1::OperateCBInductor_Action(CheckBox*) {}
void Window1::OperateStandbyButton_Action(RadioButton*) {}
void Window1::OperateButton_Action(RadioButton*) {}
void Window1::OperateModeButton_Action(PushButton*) {}
void Window1::OperatePF1Button_Action(PushButton*) {}
void Window1::OperateResetButton_Action(PushButton*) {}
void Window1::OperateInfoButton_Action(PushButton*) {}
void Window1::OperateAntennaButton_Action(PushButton*) {}
void Window1::OperatePF2Button_Action(PushButton*) {}
void Window1::OperateATUModeButton_Action(PushButton*) {}
void Window1::OperateATUInButton_Action(RadioButton*) {}
void Window1::OperateStatusButton_Action(PushButton*) {}
void Window1::OperateMenuButton_Action(PushButton*) {}
void Window1::OperateEditButton_Action(PushButton*) {}
void Window1::OperateUpButton_Action(PushButton*) {}
void Window1::OperateDnButton_Action(PushButton*) {}
void Window1::OperateDisplay_Open(TextArea*) {}
void Window1::OperateBand_Action(RadioButton*) {}
// Returns at once without looping or waiting, so a run that comes here holds nothing up.
void Window1::OperatePollThread_Run(Thread*) {}
// Leaves the timer as it is: a tick neither stops it nor changes its interval.
void Window1::OperatePollTimer_Action(Timer*) {}
