// Names the firmware file to load: a name relative to the firmware folder.
#pragma once

#include <QString>

namespace VersionedFilename {

// The file chosen for loading ("qlx3742fw" + version + ".hex" as the folder lists it), or
// "-" when the folder holds no firmware file.
inline QString m_mstrPath;
// A copy of m_mstrPath taken before a load; nothing reads it.
inline QString m_strpath;

}  // namespace VersionedFilename
