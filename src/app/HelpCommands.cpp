// The help engine's settings and the Help menu's commands: the program help, the help in the browser and the firmware release notes.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "app/App.h"
#include "app/Globals.h"
#include "app/HelpSettings.h"
#include "app/Window1.h"
#include "firmware/FirmwareFiles.h"
#include "platform/DesktopOpen.h"
#include "platform/ModalMessage.h"
#include "platform/UniHelp.h"

namespace {

constexpr int kHelpWidth = 800;
constexpr int kHelpHeight = 400;
constexpr int kHelpOffset = 80;  // right of and below the main window
constexpr char kProgramHelpPage[] = "QLX3742Utility.htm";

}  // namespace

void applyHelpSettings(UniHelpEngine& engine) {
  engine.AutoSet = false;
  UniHelpGlobals::UHelpWidth = kHelpWidth;
  UniHelpGlobals::UHelpHeight = kHelpHeight;
  const QRect main = Window1::instance()->contentGeometry();
  UniHelpGlobals::UHelpTop = main.top() + kHelpOffset;
  UniHelpGlobals::UHelpLeft = main.left() + kHelpOffset;
  engine.IconCategory = UniHelpEngine::closedBookPicture();
  engine.IconCategoryOpen = UniHelpEngine::openBookPicture();
  engine.IconPage = UniHelpEngine::pagePicture();
  engine.FontName = QStringLiteral("Arial");
  engine.AltFont = QStringLiteral("Helvetica");
  engine.FontSize = 11;
  engine.UseFullTextSearch = true;
  engine.ShowSearchHighlights = true;
  engine.ShowPrintButton = false;
  engine.ScriptObject = QCoreApplication::instance();
  engine.UseVirtualVolume = false;
  engine.HelpFolder = Globals::appHelpFolder;
  engine.HomePage = QStringLiteral("QLX3742Utility.html");
  engine.HelpTitle = QStringLiteral("QLX3742 Utility Help");
}

UniHelpEngine* programHelpEngine() {
  if (!UniHelpGlobals::UniHelp) {
    auto* engine = new UniHelpEngine;
    applyHelpSettings(*engine);
    UniHelpGlobals::UniHelp = engine;
  }
  return UniHelpGlobals::UniHelp;
}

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
