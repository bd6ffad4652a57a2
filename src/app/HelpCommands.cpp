// The Help menu's commands: the program help, the help in the browser and the firmware release notes.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "app/Window1.h"
#include "core/App.h"
#include "core/Globals.h"
#include "core/HelpSettings.h"
#include "firmware/FirmwareFiles.h"
#include "platform/DesktopOpen.h"
#include "platform/ModalMessage.h"
#include "platform/UniHelp.h"

namespace {

constexpr char kProgramHelpPage[] = "QLX3742Utility.htm";

}  // namespace

bool Window1::_HelpQLX3742UtilHelp_Action() {
  UniHelpEngine* engine = programHelpEngine();
  engine->Run(QDir(engine->HelpFolder).filePath(QLatin1String(kProgramHelpPage)));
  return false;
}

bool Window1::_BrowserHelp_Action() {
  const QString page = QDir(App::helpFolderBesideProgram()).filePath(QLatin1String(kProgramHelpPage));
  openWithDesktop(QUrl::fromLocalFile(page).toString());
  return false;
}

bool Window1::_HelpReleaseNotes_Action() {
  FirmwareFiles::openReleaseNotes();
  return true;
}
