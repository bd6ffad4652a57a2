// The maintenance dialogs' state.
#pragma once

#include <QString>

namespace Globals {

inline QString m_QLXTime;               // amplifier clock as last read

}  // namespace Globals
