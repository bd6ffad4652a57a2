// Whole-or-nothing file writes over QSaveFile, with every step checked.
#include "platform/SafeWrite.h"

#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool fail(QSaveFile& file, QString* reason, const QString& why) {
  if (reason) *reason = why;
  file.cancelWriting();
  return false;
}

QString systemReason() { return QString::fromLocal8Bit(std::strerror(errno)); }

}  // namespace

bool writeFileSafely(const QString& path, const QByteArray& bytes, QString* reason, SafeWriteAccess access) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    if (reason) *reason = file.errorString();
    return false;
  }
  if (access == SafeWriteAccess::OwnerOnly && ::fchmod(file.handle(), S_IRUSR | S_IWUSR) != 0)
    return fail(file, reason, systemReason());
  if (file.write(bytes) != bytes.size()) return fail(file, reason, file.errorString());
  // A write error noticed only inside commit() can go unreported on some Qt versions, so the
  // buffer is pushed out and synced here, where each failure is seen.
  if (!file.flush()) return fail(file, reason, file.errorString());
  if (::fsync(file.handle()) != 0) return fail(file, reason, systemReason());
  if (file.error() != QFileDevice::NoError) return fail(file, reason, file.errorString());
  if (!file.commit()) {
    if (reason) *reason = file.errorString();
    return false;
  }
  return true;
}
