// Handlers of the firmware files and their download that are not built yet; each does nothing until its area replaces this file.
#include "app/Window1.h"
#include "firmware/VersionedFilename.h"

bool Window1::FolderPath_KeyDown(TextField*, const QString&) { return false; }
void Window1::DefaultButton_Action(PushButton*) {}
void Window1::Browse_Action(PushButton*) {}
void Window1::GetRevButton_Action(PushButton*) {}
void Window1::CopyNewFilesButton_Action(PushButton*) {}
void Window1::MyShell_Completed(Shell*) {}
void Window1::MyShell_DataAvailable(Shell*) {}
void Window1::CheckNewVersion() {}
bool Window1::CheckQLX3742Version() { return false; }
// The send action refreshes the choice of the file to load with these two.
void Window1::Checklocalfiles() {}
bool Window1::HasRequiredFiles() {
  VersionedFilename::m_strpath = VersionedFilename::m_mstrPath;
  return VersionedFilename::m_mstrPath != QLatin1String("-");
}
