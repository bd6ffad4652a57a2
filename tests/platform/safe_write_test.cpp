// The one way the program writes a file: whole or not at all, with the system's reason on failure.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <dlfcn.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/SafeWrite.h"
#include "support/FileSizeLimit.h"

namespace {

// While set, sees every fsync of this program before it runs; a result other than 0 is returned
// in its place (errno set by the watcher), as from a disk that fails.
std::function<int(int fd)> syncWatcher;

}  // namespace

extern "C" int fsync(int fd) {
  using Sync = int (*)(int);
  static const Sync systemSync = reinterpret_cast<Sync>(dlsym(RTLD_NEXT, "fsync"));
  if (syncWatcher)
    if (const int result = syncWatcher(fd); result != 0) return result;
  return systemSync(fd);
}

namespace {

// The file an open descriptor stands for.
QString pathOf(int fd) {
  char target[4096] = {};
  const ssize_t n = readlink(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(), target, sizeof target - 1);
  return n > 0 ? QFile::decodeName(QByteArray(target, n)) : QString();
}

QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

mode_t modeOf(const QString& path) {
  struct stat info {};
  return stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

QStringList entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

TEST(SafeWrite, WritesTheWholeFileWithTheUmasksOrTheOwnersOnlyPermissions) {
  QTemporaryDir dir;
  const QString path = dir.filePath("file");
  const mode_t oldMask = umask(022);
  QString reason = "untouched";
  EXPECT_TRUE(writeFileSafely(path, "first\n", &reason));
  EXPECT_EQ(reason, "untouched");
  EXPECT_TRUE(writeFileSafely(dir.filePath("secret"), "password\n", nullptr, SafeWriteAccess::OwnerOnly));
  umask(oldMask);
  EXPECT_EQ(modeOf(path), 0644u);
  EXPECT_EQ(modeOf(dir.filePath("secret")), 0600u);
  EXPECT_EQ(readAll(dir.filePath("secret")), "password\n");
  EXPECT_EQ(entries(dir.path()), QStringList({"file", "secret"}));  // no temporary file left behind
}

// A full disk: the write fails once the file passes a few bytes. The old file stays whole and
// the caller learns the system's reason; before the write was flushed and checked, an empty file
// replaced the old one and success was reported.
TEST(SafeWrite, AWriteThatFailsLeavesTheOldFileWholeAndGivesTheReason) {
  QTemporaryDir dir;
  const QString path = dir.filePath("file");
  ASSERT_TRUE(writeFileSafely(path, "old contents\n"));
  QString reason;
  {
    FileSizeLimit full(16);
    EXPECT_FALSE(writeFileSafely(path, QByteArray(4096, 'x'), &reason, SafeWriteAccess::OwnerOnly));
  }
  EXPECT_EQ(reason, "File too large");
  EXPECT_EQ(readAll(path), "old contents\n");
  EXPECT_EQ(entries(dir.path()), QStringList({"file"}));
}

// What is synced is the new file, whole, while the old one is still in place: a crash after the
// rename finds the new contents on the disk, never an empty or part-written file.
TEST(SafeWrite, TheNewFileIsSyncedWholeBeforeItReplacesTheOldOne) {
  QTemporaryDir dir;
  const QString path = dir.filePath("file");
  ASSERT_TRUE(writeFileSafely(path, "old contents\n"));
  QStringList synced;  // per sync: the file synced, its contents, and what path then held
  syncWatcher = [&](int fd) {
    // Read through the descriptor's own entry: the new file may have no name yet.
    synced << QString(pathOf(fd) == path ? "the old file" : "another file") + "|" +
                  QString::fromLatin1(readAll("/proc/self/fd/" + QString::number(fd))) + "|" +
                  QString::fromLatin1(readAll(path));
    return 0;
  };
  const bool written = writeFileSafely(path, "new contents\n");
  syncWatcher = {};
  EXPECT_TRUE(written);
  EXPECT_EQ(synced, QStringList{"another file|new contents\n|old contents\n"})
      << synced.join(" // ").toStdString();
  EXPECT_EQ(readAll(path), "new contents\n");

  // A sync that fails: nothing replaces the old file, and the system's reason is given.
  syncWatcher = [](int) {
    errno = EIO;
    return -1;
  };
  QString reason;
  const bool failed = !writeFileSafely(path, "newer contents\n", &reason);
  syncWatcher = {};
  EXPECT_TRUE(failed);
  EXPECT_EQ(reason, "Input/output error");
  EXPECT_EQ(readAll(path), "new contents\n");
  EXPECT_EQ(entries(dir.path()), QStringList({"file"}));
}

TEST(SafeWrite, AFolderThatIsMissingGivesTheReasonAndCreatesNothing) {
  QTemporaryDir dir;
  QString reason;
  EXPECT_FALSE(writeFileSafely(dir.filePath("missing/file"), "x", &reason));
  EXPECT_EQ(reason, "No such file or directory");
  // The probe before a long job that ends in the write finds it too, with the same words.
  reason.clear();
  EXPECT_FALSE(canWriteFileSafely(dir.filePath("missing/file"), &reason));
  EXPECT_EQ(reason, "No such file or directory");
  EXPECT_TRUE(canWriteFileSafely(dir.filePath("file"), &reason));
  EXPECT_TRUE(entries(dir.path()).isEmpty());
}

// A name the folder cannot hold: the write fails with the system's reason, also where the new
// file is made without a name and the name is refused only when it is put in place, and nothing
// is left behind.
TEST(SafeWrite, ANameTooLongGivesTheReasonAndLeavesNothing) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QString(300, u'n'));
  QString reason;
  EXPECT_FALSE(writeFileSafely(path, "x", &reason));
  EXPECT_EQ(reason, "File name too long");
  EXPECT_TRUE(entries(dir.path()).isEmpty());
}

}  // namespace
