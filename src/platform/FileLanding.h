// A file being fetched: a hidden temporary file beside its final place that becomes the file only once it is put in place.
#pragma once

#include <QString>
#include <QTemporaryFile>

class LandingFile {
public:
  // Creates ".<name>.XXXXXX" in folder (an existing folder; name a plain file name).
  LandingFile(const QString& folder, const QString& name);
  // Removes the temporary file unless it was put in place.
  ~LandingFile();
  LandingFile(const LandingFile&) = delete;
  LandingFile& operator=(const LandingFile&) = delete;

  // False when the temporary file could not be created (a missing or read-only folder).
  bool isValid() const { return m_valid; }
  // The temporary file, closed, for the fetch to write.
  QString path() const { return m_temporary.fileName(); }
  QString finalPath() const { return m_finalPath; }
  // Syncs the temporary file to disk, then renames it to its final name in one step, replacing
  // a file of that name, and lets everyone read it. False when the sync or the rename fails;
  // the temporary file then stays until the landing ends and the old file is left whole.
  bool putInPlace();

private:
  QTemporaryFile m_temporary;
  QString m_finalPath;
  bool m_valid = false;
};

// Whether name can only mean a file directly in a folder: not empty, not "." or "..", no "/".
bool isPlainFileName(const QString& name);
