// The temporary file lives in the destination folder, so putting it in place is one rename.
#include "platform/FileLanding.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace {

std::filesystem::path nativePath(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

}  // namespace

LandingFile::LandingFile(const QString& folder, const QString& name)
    : m_temporary(QDir(folder).filePath(QLatin1Char('.') + name + QStringLiteral(".XXXXXX"))),
      m_finalPath(QDir(folder).filePath(name)) {
  m_valid = isPlainFileName(name) && m_temporary.open();
  m_temporary.close();
}

LandingFile::~LandingFile() = default;

bool LandingFile::putInPlace() {
  if (!m_valid) return false;
  // The fetch has written and checked the bytes; on disk they must be before the name takes
  // them, or a crash just after the rename could leave an empty file in place of the old one.
  const QByteArray native = QFile::encodeName(path());
  const int descriptor = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return false;
  const bool synced = ::fsync(descriptor) == 0;
  ::close(descriptor);
  if (!synced) return false;
  QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
  std::error_code error;
  std::filesystem::rename(nativePath(path()), nativePath(m_finalPath), error);
  if (error) return false;
  m_temporary.setAutoRemove(false);
  return true;
}

bool isPlainFileName(const QString& name) {
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(u'/') &&
         !name.contains(QChar(0));
}
