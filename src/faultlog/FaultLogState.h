// The fault log's state.
#pragma once

#include <QString>

namespace Globals {

inline QString m_FaultFolderPath;       // fault-log folder, carried from run to run

}  // namespace Globals
