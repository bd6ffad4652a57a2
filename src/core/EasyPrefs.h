// The preferences store: key/value texts loaded from one file at start-up and written back whole at close.
#pragma once

#include <QString>

namespace EasyPrefs {

// Binds the store to the named file in the user's configuration folder and loads its pairs
// (alternating key and value lines), or creates the file empty when it does not exist.
void InitPrefFile(const QString& fileName);

// Reads a value; keys compare without regard to case and the first of duplicate keys wins.
QString GetPrefString(const QString& key, const QString& defaultValue);
// The value's leading number, truncated toward zero; 0 when the stored text is not a number.
qint64 GetPrefNumber(const QString& key, qint64 defaultValue);
// True only when the stored text is "true" in any letter case.
bool GetPrefBoolean(const QString& key, bool defaultValue);

// Replaces the value of the key (the stored key keeps its spelling) or appends the pair. Line
// breaks in the value become blanks, so the file keeps one line per value.
void SetPrefString(const QString& key, const QString& value);
void SetPrefNumber(const QString& key, qint64 value);
void SetPrefBoolean(const QString& key, bool value);

// Rewrites the whole file from memory, atomically: a failed write leaves the old file whole.
// The file is readable by its owner only (it holds the FTP password). Returns false when
// nothing was written (store unbound, the file could not be read at load time, or the write
// failed), with the reason (the system's words for a failed write) in reason when given.
bool WritePrefsFile(QString* reason = nullptr);

// The absolute path of the bound file; empty while the store is unbound.
QString prefFilePath();
// Back to the unbound, empty store (a fresh start, used by tests).
void Reset();

}  // namespace EasyPrefs
