// The two configuration file-type records.
#include "core/FileTypes1.h"

// Holds two fixed file-type records, each built on its first call and then shared by reference,
// and joins them into a name list or Qt dialog filters.
QString FileType::dialogFilter() const {
  return displayName + QStringLiteral(" (*.") + extension + u')';
}

namespace FileTypes1 {

const FileType& QLX3742ConfigFile() {
  static const FileType type{QStringLiteral("QLX3742 Configuration File"), QStringLiteral("QLX3742Config"),
                             QStringLiteral("ttxt"), QStringLiteral("RVW7"), QString(), QString(), true};
  return type;
}

const FileType& WindowsQLX3742Config() {
  static const FileType type{QStringLiteral("Windows QLX3742 Config File"), QStringLiteral("QLX3742Config"),
                             QStringLiteral("????"), QStringLiteral("RVW7"), QString(), QString(), true};
  return type;
}

QString All() {
  return QLX3742ConfigFile().displayName + u';' + WindowsQLX3742Config().displayName + u';';
}

QString AllDialogFilters() {
  // Qt splits filters at ";;", so the dialog offers two entries, though both match the same
  // "*.QLX3742Config" files.
  return QLX3742ConfigFile().dialogFilter() + QStringLiteral(";;") + WindowsQLX3742Config().dialogFilter();
}

}  // namespace FileTypes1
