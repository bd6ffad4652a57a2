// The program's settings of the help engine, and the one engine every help page opens through.
#include "core/HelpSettings.h"

#include <QCoreApplication>

#include "core/Globals.h"
#include "core/Window1Controls.h"
#include "platform/Placement.h"
#include "platform/UniHelp.h"

namespace {

constexpr int kHelpWidth = 800;
constexpr int kHelpHeight = 400;
constexpr int kHelpOffset = 80;  // right of and below the main window

}  // namespace

void applyHelpSettings(UniHelpEngine& engine) {
  engine.AutoSet = false;
  UniHelpGlobals::UHelpWidth = kHelpWidth;
  UniHelpGlobals::UHelpHeight = kHelpHeight;
  // Beside the main window, on the screen that holds it: moved no further than it takes to show
  // the whole page.
  const QRect main = Window1Controls::instance()->contentGeometry();
  const QRect start = keptOnScreenOf(
      QRect(main.left() + kHelpOffset, main.top() + kHelpOffset, kHelpWidth, kHelpHeight), main);
  UniHelpGlobals::UHelpTop = start.top();
  UniHelpGlobals::UHelpLeft = start.left();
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

