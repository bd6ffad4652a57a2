// The main window's side of the menu bar: entry accessors, handler bindings by entry name, menu enabling.
#include <QAction>

#include "app/MenuBar1.h"
#include "app/Window1.h"

namespace {
// The entry is looked up afresh on every call and no pointer is kept here. QLatin1String only
// wraps the characters without copying them, so the name has to be plain Latin-1 text, as the
// literals below are.
QAction* menuEntry(const char* name) { return MenuBar1::instance()->entry(QLatin1String(name)); }
}  // namespace

// In these accessors the string is the lookup key and the compiler does not tie it to the method's
// name, so renaming an entry means changing the string too.
QAction* Window1::FileMenu() { return menuEntry("FileMenu"); }
QAction* Window1::FileQuit() { return menuEntry("FileQuit"); }
QAction* Window1::ViewMenu() { return menuEntry("ViewMenu"); }
QAction* Window1::ViewAdvancedMode() { return menuEntry("ViewAdvancedMode"); }
QAction* Window1::ViewTraceMenu() { return menuEntry("ViewTraceMenu"); }
QAction* Window1::ViewVerboseLogging() { return menuEntry("ViewVerboseLogging"); }
QAction* Window1::WindowMenu() { return menuEntry("WindowMenu"); }
QAction* Window1::WindowMinimize() { return menuEntry("WindowMinimize"); }
QAction* Window1::WindowZoom() { return menuEntry("WindowZoom"); }
QAction* Window1::UntitledSeparator0() { return menuEntry("UntitledSeparator0"); }
QAction* Window1::WindowSettodefaultposition() { return menuEntry("WindowSettodefaultposition"); }
QAction* Window1::HelpMenu() { return menuEntry("HelpMenu"); }
QAction* Window1::HelpQLX3742UtilHelp() { return menuEntry("HelpQLX3742UtilHelp"); }
QAction* Window1::HelpReleaseNotes() { return menuEntry("HelpReleaseNotes"); }
QAction* Window1::HelpAboutQLX3742Util() { return menuEntry("HelpAboutQLX3742Util"); }
QAction* Window1::UntitledSeparator() { return menuEntry("UntitledSeparator"); }
QAction* Window1::BrowserHelp() { return menuEntry("BrowserHelp"); }

void Window1::AddMenuHandlers() {
  MenuBar1* bar = MenuBar1::instance();
  // Each handler has to be a non-static member taking nothing and returning bool to fit this
  // table; a further binding needs just one more row.
  const std::pair<const char*, bool (Window1::*)()> bindings[] = {
      {"HelpAboutQLX3742Util", &Window1::_HelpAboutQLX3742Util_Action},
      {"HelpReleaseNotes", &Window1::_HelpReleaseNotes_Action},
      {"HelpQLX3742UtilHelp", &Window1::_HelpQLX3742UtilHelp_Action},
      {"FileExit", &Window1::_FileExit_Action},
      {"EditCommandMacros", &Window1::_EditCommandMacros_Action},
      {"ViewTraceMenu", &Window1::_ViewTraceMenu_Action},
      {"FileSaveAs", &Window1::_FileSaveAs_Action},
      {"BrowserHelp", &Window1::_BrowserHelp_Action},
      {"WindowMinimize", &Window1::_WindowMinimize_Action},
      {"WindowZoom", &Window1::_WindowZoom_Action},
      {"WindowSettodefaultposition", &Window1::_WindowSettodefaultposition_Action},
      {"ViewAdvancedMode", &Window1::_ViewAdvancedMode_Action},
      {"ViewVerboseLogging", &Window1::_ViewVerboseLogging_Action},
  };
  // A plain copy of the member pointer: clang 14 refuses to capture a structured binding.
  for (const auto& binding : bindings) {
    const auto method = binding.second;
    // The lambda holds its own copy of the member pointer because the table is gone once this
    // function returns. It also holds the bare window pointer, so it may run only while the window
    // lives. For the "WindowZoom" row it calls _WindowZoom_Action on this window and hands its
    // bool back to the caller.
    bar->AddMenuHandler(this, QLatin1String(binding.first), [this, method] { return (this->*method)(); });
  }
  // UniqueConnection keeps a repeated call from connecting the slot twice; Qt can compare member
  // function pointers for this, but not lambdas.
  connect(bar, &MenuBar1::enableMenuItems, this, &Window1::Event_EnableMenuItems, Qt::UniqueConnection);
}

// Runs on each enableMenuItems signal and touches just this entry, which the menu bar must hold by
// then.
void Window1::Event_EnableMenuItems() { HelpAboutQLX3742Util()->setEnabled(true); }
