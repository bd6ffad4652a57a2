// The firmware area's state: its folder, the load window's flags and the download's progress.
#pragma once

#include <QString>

namespace Globals {

// ---- folder ----
inline QString m_FolderPath;            // firmware folder, absolute, ends with the separator

// ---- firmware load ----
inline bool m_loadingfirmware = false;  // the firmware load window is open
inline bool m_cancelling = false;       // the load window's Close was pressed

// ---- firmware download ----
inline QString m_Data;                  // text of a curl run
inline bool FTPDone = false;
inline bool FTPError = false;
inline QString FTPFile;
inline bool mRETR = false;
inline QString m_MessageWindowResponse;

}  // namespace Globals
