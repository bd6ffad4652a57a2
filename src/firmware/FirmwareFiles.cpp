// Names, folder forms and fetched-image checks of the firmware files.
#include "firmware/FirmwareFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <filesystem>
#include <system_error>

#include "core/Globals.h"
#include "firmware/FirmwareState.h"
#include "firmware/MCULoader.h"
#include "platform/DesktopOpen.h"
#include "platform/ModalMessage.h"
#include "platform/Numbers.h"

namespace FirmwareFiles {

// Turns folder and file names into the forms the firmware area stores and shows, picks the newest
// image from a server listing, and decides whether a fetched image may stay. The picker filters
// names through the exact-name test before reading their digits. Verification drives MCULoader's
// stream and flags, reports through the status log and removes a file that fails.
QString quoted(const QString& text) { return u'"' + text + u'"'; }

QString folderPathOf(const QString& path) { return path.endsWith(u'/') ? path : path + u'/'; }

QString defaultFolderPath(const QString& home) {
  return folderPathOf(QDir(home).absoluteFilePath(QStringLiteral("Brantoke/QLX3742_Firmware")));
}

QString shownFolderPath(const QString& path) { return path; }

QString typedFolderPath(const QString& typed) {
  if (typed.trimmed().isEmpty()) return {};
  QString path = typed;
  path.replace(u'\\', u'/');
  // The added slash makes relative text absolute, and cleanPath folds the double slash it gives an
  // already absolute path. For example, "a\b\..\c" becomes "/a/b/../c", then "/a/c", and is
  // returned as "/a/c/".
  return folderPathOf(QDir::cleanPath(u'/' + path));
}

bool isListedImageName(const QString& name, const QString& prefix, const QString& extension) {
  // Escaping keeps the dot of ".hex" literal, and the \A and \z anchors refuse anything around the
  // name, even a trailing line break, so callers must trim first.
  const QRegularExpression exact(
      QStringLiteral("\\A") + QRegularExpression::escape(prefix) + QStringLiteral("[0-9]+") +
          QRegularExpression::escape(extension) + QStringLiteral("\\z"),
      QRegularExpression::CaseInsensitiveOption);
  return exact.match(name).hasMatch();
}

qsizetype newestListedImage(const QStringList& names, const QString& prefix, const QString& extension, double& value) {
  qsizetype best = -1;
  value = 0;
  for (qsizetype i = 0; i < names.size(); ++i) {
    const QString name = names[i].trimmed();
    if (!isListedImageName(name, prefix, extension)) continue;
    // With the 9-character prefix and 4-character extension, "qlx3742fw0215.hex" has 17
    // characters, so mid(9, 4) yields "0215".
    const double version = readNumber(name.mid(prefix.size(), name.size() - prefix.size() - extension.size()));
    if (version > value) {
      value = version;
      best = i;
    }
  }
  return best;
}

bool verifyFetchedImage(const QString& fetchedPath, const QString& name) {
  // The end-of-file flag counts only after Verify has succeeded, and is read before the stream is
  // closed.
  bool verified = MCULoader::Verify(fetchedPath) && MCULoader::m_fIsEndOfFile;
  MCULoader::closeStream();
  if (verified) {
    Globals::SetStatusText(quoted(name) + QStringLiteral(" verification succeeded"), true);
    return true;
  }
  Globals::SetStatusText(quoted(name) + QStringLiteral(" verification failed"), false);
  std::error_code error;
  // The error_code form reports a failure instead of throwing. A file that is already gone sets no
  // error, so it is logged as deleted.
  std::filesystem::remove(std::filesystem::path(QFile::encodeName(fetchedPath).toStdString()), error);
  if (error)
    Globals::SetStatusText(QStringLiteral("Delete failed on ") + quoted(name) + QStringLiteral(". Error ") +
                               QString::number(error.value()) + u'.',
                           false);
  else
    Globals::SetStatusText(QStringLiteral("Deleted file ") + quoted(name), false);
  return false;
}

void openReleaseNotes() {
  const QFileInfo notes(QFileInfo(Globals::m_FolderPath + QLatin1String(kReleaseNotesName)).absoluteFilePath());
  // Only a folder that is not there is reported; a folder without notes simply has none to show.
  if (!notes.absoluteDir().exists()) {
    showModalMessage(QStringLiteral("ERROR: File not found! (qlx3742fwnotes.rtf)"));
    return;
  }
  if (notes.isFile()) openWithDesktop(notes.absoluteFilePath());
}

}  // namespace FirmwareFiles
