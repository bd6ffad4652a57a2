// Handlers of the firmware loader and firmware files that are not built yet; each does nothing until its area replaces this file.
#include "app/Window1.h"

bool Window1::FolderPath_KeyDown(TextField*, const QString&) { return false; }
void Window1::DefaultButton_Action(PushButton*) {}
void Window1::Browse_Action(PushButton*) {}
void Window1::GetRevButton_Action(PushButton*) {}
void Window1::CopyNewFilesButton_Action(PushButton*) {}
void Window1::SendQLX3742Button_Action(PushButton*) {}
void Window1::MyShell_Completed(Shell*) {}
void Window1::MyShell_DataAvailable(Shell*) {}
void Window1::CheckNewVersion() {}
bool Window1::CheckQLX3742Version() { return false; }
