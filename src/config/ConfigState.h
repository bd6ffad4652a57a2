// The configuration area's state: where its files go and the running check of the one being written.
#pragma once

#include <QString>

namespace Globals {

inline QString m_ConfigFolderPath;      // configuration-file folder, absolute, ends with the separator
inline quint32 m_dwCrc32 = 0;           // running CRC-32 of the configuration file

}  // namespace Globals
