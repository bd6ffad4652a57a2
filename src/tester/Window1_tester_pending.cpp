// Handlers of the command tester that are not built yet; each does nothing until its area replaces this file.
#include "app/Window1.h"

void Window1::StaticText19_Open(Label*) {}
bool Window1::TesterTermField_MouseDown(TextArea*, int, int) { return false; }
bool Window1::TesterTermField_KeyDown(TextArea*, const QString&) { return false; }
bool Window1::TesterField_KeyDown(TextField*, const QString&) { return false; }
void Window1::TesterField_Open(TextField*) {}
void Window1::CommandMacroButton_Action(PushButton*) {}
