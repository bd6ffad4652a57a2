// The one way this program writes a file: whole or not at all.
#pragma once

#include <QByteArray>
#include <QString>

enum class SafeWriteAccess {
  Default,    // as the user's umask (or an existing file's permissions) gives it
  OwnerOnly,  // readable and writable by the owner alone (the file holds a secret)
};

// Writes bytes to a temporary file beside path, flushes and syncs it, checks every step and only
// then puts it in place of path in one rename. On any failure the old file at path stays as it
// was, nothing is left behind, false is returned and reason (when given) holds the system's
// words for what went wrong. It makes the program ignore SIGXFSZ, so that a
// file-size limit fails the write (EFBIG) instead of ending the program.
bool writeFileSafely(const QString& path, const QByteArray& bytes, QString* reason = nullptr,
                     SafeWriteAccess access = SafeWriteAccess::Default);
// Whether writeFileSafely could begin at path: its temporary file can be made beside it. Nothing
// is left behind and a file at path stays untouched; on failure reason (when given) holds the
// system's words, as writeFileSafely gives them.
bool canWriteFileSafely(const QString& path, QString* reason = nullptr);
