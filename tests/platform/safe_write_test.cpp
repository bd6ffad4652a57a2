// The one way the program writes a file: whole or not at all, with the system's reason on failure.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

#include "platform/SafeWrite.h"
#include "support/FileSizeLimit.h"

namespace {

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

TEST(SafeWrite, AFolderThatIsMissingGivesTheReasonAndCreatesNothing) {
  QTemporaryDir dir;
  QString reason;
  EXPECT_FALSE(writeFileSafely(dir.filePath("missing/file"), "x", &reason));
  EXPECT_EQ(reason, "No such file or directory");
  EXPECT_TRUE(entries(dir.path()).isEmpty());
}

}  // namespace
