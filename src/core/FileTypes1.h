// The configuration file types the save and restore dialogs offer.
#pragma once

#include <QString>

// One file-type record; the Mac codes are carried as data only.
struct FileType {
  QString displayName;
  QString extension;  // without the leading dot
  QString macType;
  QString macCreator;
  QString mimeType;
  QString conformsTo;
  bool imported = true;

  // The record as a Qt dialog filter: "Name (*.ext)".
  QString dialogFilter() const;
};

namespace FileTypes1 {

// "QLX3742 Configuration File", extension "QLX3742Config": the save dialog's filter.
const FileType& QLX3742ConfigFile();
// "Windows QLX3742 Config File", the same files under the type code "????".
const FileType& WindowsQLX3742Config();
// "QLX3742 Configuration File;Windows QLX3742 Config File;": both display names.
QString All();
// Both records as Qt dialog filters, separated by ";;": the restore dialog's filter.
QString AllDialogFilters();

}  // namespace FileTypes1
