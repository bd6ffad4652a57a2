// Finding the newest firmware image in the firmware folder, with the fall-back to the default folder.
#include <QDir>
#include <QFileInfo>

#include "firmware/FirmwareFiles.h"
#include "firmware/FirmwareState.h"
#include "firmware/FirmwareWindowPart.h"
#include "firmware/VersionedFilename.h"
#include "platform/Beep.h"
#include "platform/Format.h"
#include "platform/ModalMessage.h"
#include "platform/Numbers.h"
#include "ui/FormKit.h"

namespace {

constexpr char kNoImage[] = "-";
constexpr char kMissing[] = "Missing";
constexpr char kVersionPattern[] = "00\\.00";

bool isUsableFolder(const QString& path) { return QDir::isAbsolutePath(path) && QFileInfo(path).isDir(); }

void warn(const QString& message) {
  systemBeep();
  showModalMessage(message);
}

// The configured folder has gone: the default one takes its place, created when missing.
// False when there is no home folder to put it in.
bool fallBackToDefaultFolder() {
  warn(QStringLiteral("The firmware folder path is invalid.  It will be set to the default."));
  const QString home = QDir::homePath();
  if (!QFileInfo(home).isDir()) {
    warn(QStringLiteral("Unable to create default folder.. Something appears to wrong with your hard drive!! "
                        "You may be out of disk space."));
    return false;
  }
  // A creation that fails shows up as an empty folder listing: "Missing".
  QDir(home).mkpath(QStringLiteral("Brantoke/QLX3742_Firmware"));
  Globals::m_FolderPath = FirmwareFiles::defaultFolderPath(home);
  return true;
}

}  // namespace

QString FirmwareWindowPart::GetNewestVersion(const QString& prefix, const QStringList& names, qint64& position) {
  static const QString extension = QLatin1String(FirmwareFiles::kImageExtension);
  QString best;
  double bestValue = 0;
  for (qsizetype i = 0; i < names.size(); ++i) {
    const QString& name = names[i];
    if (name.size() < prefix.size() + extension.size()) continue;
    if (!name.startsWith(prefix, Qt::CaseInsensitive) || !name.endsWith(extension, Qt::CaseInsensitive)) continue;
    const QString version = name.mid(prefix.size(), name.size() - prefix.size() - extension.size());
    const double value = readNumber(version);
    if (value > bestValue) {
      best = version;
      bestValue = value;
      position = i;
    }
  }
  return best;
}

void FirmwareWindowPart::Checklocalfiles() {
  if (!isUsableFolder(Globals::m_FolderPath) && !fallBackToDefaultFolder()) return;
  FolderPath()->setText(FirmwareFiles::shownFolderPath(Globals::m_FolderPath));
  // Only regular files are images; the name order decides between equal versions.
  const QStringList names = QDir(Globals::m_FolderPath).entryList(QDir::Files, QDir::Name);
  qint64 position = 0;
  hmcuVersion = GetNewestVersion(QLatin1String(FirmwareFiles::kImagePrefix), names, position);
  if (hmcuVersion.isEmpty()) {
    MCUavailableText()->setText(QLatin1String(kMissing));
    VersionedFilename::m_mstrPath = QLatin1String(kNoImage);
    SendQLX3742Button()->setEnabled(false);
    return;
  }
  MCUavailableText()->setText(formatPattern(readNumber(hmcuVersion), QLatin1String(kVersionPattern)));
  VersionedFilename::m_mstrPath = names[position];
  SendQLX3742Button()->setEnabled(true);
}

bool FirmwareWindowPart::HasRequiredFiles() {
  VersionedFilename::m_strpath = VersionedFilename::m_mstrPath;
  return VersionedFilename::m_mstrPath != QLatin1String(kNoImage);
}
