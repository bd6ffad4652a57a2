// Handlers of the application shell that are not built yet; each does nothing until its area replaces this file.
#include "app/Window1.h"

void Window1::SaveConfig_Action(PushButton*) {}
void Window1::RestoreConfig_Action(PushButton*) {}
void Window1::DisplayFaultTable_Action(PushButton*) {}
void Window1::SetDateTimeButton_Action(PushButton*) {}
void Window1::EditMacrosButton_Action(PushButton*) {}
void Window1::ClearButton_Action(PushButton*) {}
void Window1::ResetConfigButton_Action(PushButton*) {}
void Window1::ATUMemoryEraseButton_Action(PushButton*) {}
void Window1::EditConfigButton_Action(PushButton*) {}
