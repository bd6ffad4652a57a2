// The main window's menu commands: the about box, the View switches, the Window commands and the three that no entry reaches.
#include <QAction>
#include <QDialog>

#include "app/AboutWindow.h"
#include "app/MenuBar1.h"
#include "app/Window1.h"
#include "core/Globals.h"
#include "platform/Placement.h"
#include "tester/CommandMacroWin.h"

namespace {

// Trace and Verbose Logging each flip their own mark and set verbose logging to it, so the one
// chosen last decides.
void switchVerboseBy(QAction* mark) {
  const bool on = !mark->isChecked();
  mark->setChecked(on);
  Globals::m_Verbose = on;
}

}  // namespace

bool Window1::_HelpAboutQLX3742Util_Action() {
  AboutWindow* box = AboutWindow::instance();
  box->show();
  box->raise();
  box->activateWindow();
  MenuBar1::instance()->RefreshMenuEnabling();
  return false;
}

bool Window1::_FileExit_Action() {
  close();
  return false;
}

bool Window1::_EditCommandMacros_Action() {
  CommandMacroWin::instance()->show();
  return false;
}

bool Window1::_ViewTraceMenu_Action() {
  if (mStartup) return false;
  switchVerboseBy(ViewTraceMenu());
  return false;
}

bool Window1::_FileSaveAs_Action() { return false; }

bool Window1::_WindowMinimize_Action() {
  showMinimized();
  return false;
}

bool Window1::_WindowZoom_Action() {
  showMaximized();
  return false;
}

// Centred across the primary screen's free area; a third of the window's own height below its top.
bool Window1::_WindowSettodefaultposition_Action() {
  const QList<ScreenArea> screens = screenAreas();
  if (screens.isEmpty()) return false;
  QRect place = contentGeometry();
  place.moveTo(defaultWindowCorner(screens.first(), place.size()));
  setContentGeometry(place);
  return false;
}

bool Window1::_ViewAdvancedMode_Action() {
  const bool on = !ViewAdvancedMode()->isChecked();
  ViewAdvancedMode()->setChecked(on);
  Globals::m_AdvancedMode = on;
  SetAdvancedControls(on);
  return false;
}

bool Window1::_ViewVerboseLogging_Action() {
  switchVerboseBy(ViewVerboseLogging());
  return false;
}
