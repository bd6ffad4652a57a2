// Whole-or-nothing file writes over QSaveFile, with every step checked.
#include "platform/SafeWrite.h"

#include <QSaveFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool fail(QSaveFile& file, QString* reason, const QString& why) {
  if (reason) *reason = why;
  file.cancelWriting();
  return false;
}

// The system's words for the call that just failed; Qt's own text for it can be "Unknown error".
QString systemReason(const QFileDevice& file) {
  if (errno != 0) return QString::fromLocal8Bit(std::strerror(errno));
  return file.errorString();
}

}  // namespace

bool writeFileSafely(const QString& path, const QByteArray& bytes, QString* reason, SafeWriteAccess access) {
  // A file-size limit would end the program with SIGXFSZ at the write; ignored, the write fails
  // with EFBIG and its caller reports why.
  std::signal(SIGXFSZ, SIG_IGN);
  QSaveFile file(path);
  // Unbuffered, each write reaches the system at once, so its failure and errno are seen here
  // and not inside commit(), where some Qt versions let a write error go unreported.
  errno = 0;
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    if (reason) *reason = systemReason(file);
    return false;
  }
  errno = 0;
  if (access == SafeWriteAccess::OwnerOnly && ::fchmod(file.handle(), S_IRUSR | S_IWUSR) != 0)
    return fail(file, reason, systemReason(file));
  errno = 0;
  if (file.write(bytes) != bytes.size()) return fail(file, reason, systemReason(file));
  errno = 0;
  if (!file.flush()) return fail(file, reason, systemReason(file));
  errno = 0;
  if (::fsync(file.handle()) != 0) return fail(file, reason, systemReason(file));
  if (file.error() != QFileDevice::NoError) return fail(file, reason, file.errorString());
  errno = 0;
  if (!file.commit()) {
    if (reason) *reason = systemReason(file);
    return false;
  }
  return true;
}

bool canWriteFileSafely(const QString& path, QString* reason) {
  QSaveFile probe(path);
  errno = 0;
  if (!probe.open(QIODevice::WriteOnly)) {
    if (reason) *reason = systemReason(probe);
    return false;
  }
  probe.cancelWriting();
  return true;
}
