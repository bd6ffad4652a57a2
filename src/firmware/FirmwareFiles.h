// The firmware folder's files: their names, the folder's forms, which server names a download may use, and checking a fetched image.
#pragma once

#include <QString>
#include <QStringList>

namespace FirmwareFiles {

// Images are kImagePrefix + the revision x 100 in decimal + kImageExtension; the release notes
// sit beside them. The server keeps both in kServerFolder.
inline constexpr char kImagePrefix[] = "qlx3742fw";
inline constexpr char kImageExtension[] = ".hex";
inline constexpr char kReleaseNotesName[] = "qlx3742fwnotes.rtf";
inline constexpr char kServerFolder[] = "/QLX3742/firmware/";

// A name or a folder as the log lines show it: in double quotes.
QString quoted(const QString& text);

// A folder's path as the firmware folder is stored: ending in "/".
QString folderPathOf(const QString& path);

// home/"Brantoke"/"QLX3742_Firmware"/ as an absolute path ending in "/" (nothing is created).
QString defaultFolderPath(const QString& home);

// The folder as the Firmware page shows it. Stored paths are the platform's own, so they are
// shown as they are: a ":" is part of a name here, not a separator.
QString shownFolderPath(const QString& path);

// The folder a typed path stands for: taken from the root whether or not it starts with "/",
// backslashes read as separators, "." and ".." resolved, ending in "/". Empty for a text
// without any name in it.
QString typedFolderPath(const QString& typed);

// Whether name is exactly prefix + decimal digits + extension, letter case ignored.
bool isListedImageName(const QString& name, const QString& prefix, const QString& extension);

// The position in a server listing of its newest image: among the names (white space trimmed)
// that pass isListedImageName, the one whose digits have the largest value, the earlier on a
// tie; -1 when none has a value above 0. value receives the chosen value (0 for none).
qsizetype newestListedImage(const QStringList& names, const QString& prefix, const QString& extension, double& value);

// Checks a fetched image (at fetchedPath, named name on the server) the way the loader's first
// pass does, and also wants its end-of-file record, so a file cut short at a line never passes.
// Writes '"name" verification succeeded' (verbose) or '"name" verification failed', and then
// deletes the failed file with 'Deleted file "name"' or 'Delete failed on "name". Error N.'.
bool verifyFetchedImage(const QString& fetchedPath, const QString& name);

// The release notes of the firmware folder, opened by the desktop; "ERROR: File not found!
// (qlx3742fwnotes.rtf)" in a modal message box when the folder itself is missing, nothing when
// the folder holds no notes.
void openReleaseNotes();

}  // namespace FirmwareFiles
