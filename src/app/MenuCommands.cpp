// The main window's menu commands.
#include "app/Window1.h"

// Placeholders until the commands are built: each answers with the handled flag its command returns.
bool Window1::_HelpAboutQLX3742Util_Action() { return false; }
bool Window1::_HelpReleaseNotes_Action() { return true; }
bool Window1::_HelpQLX3742UtilHelp_Action() { return false; }
bool Window1::_FileExit_Action() { return false; }
bool Window1::_EditCommandMacros_Action() { return false; }
bool Window1::_ViewTraceMenu_Action() { return false; }
bool Window1::_FileSaveAs_Action() { return false; }
bool Window1::_BrowserHelp_Action() { return false; }
bool Window1::_WindowMinimize_Action() { return false; }
bool Window1::_WindowZoom_Action() { return false; }
bool Window1::_WindowSettodefaultposition_Action() { return false; }
bool Window1::_ViewAdvancedMode_Action() { return false; }
bool Window1::_ViewVerboseLogging_Action() { return false; }
