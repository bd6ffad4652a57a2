// Shared global state and the status-text helper (a minimal stand-in for the firmware loader).
#pragma once

#include <QString>
#include <QStringList>

namespace Globals {

// The firmware folder; ends with "/" so a file name appends directly.
inline QString m_FolderPath;
// Verbose logging: verbose-only status lines are shown only while it is on.
inline bool m_Verbose = false;
// The last shown status message.
inline QString m_StatusMsg;
// Every shown status line in order, standing in for the activity log.
inline QStringList m_StatusLog;

// Shows text as a status line unless it is verbose-only and verbose logging is off; then runs
// pending events once so the windows stay live.
void SetStatusText(const QString& text, bool verboseOnly);

}  // namespace Globals
