// What the save and restore ask of the user and the clock: the file dialogs, the serial-number question and the time, each with a hook that tests answer instead.
#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

class QWidget;

namespace SaveRestoreConfig {

// The save's dialog: "Save As" in folder with the suggested name and the configuration file's
// type. The chosen path, always ending in ".QLX3742Config" (put on when the name typed lacks
// it), or the empty text when the user dismissed it. A hook's answer gets the same ending. An
// existing file of the name returned has been the subject of the replace question ("<name>
// already exists." / "Do you want to replace it?"), answered Yes.
QString chooseSaveFile(const QString& folder, const QString& suggestedName);
// The restore's dialog: "Select QLX3742Config file" in folder with both file types.
QString chooseOpenFile(const QString& folder);
// The caution question with "No" as the default button and "Yes" beside it, over parent (the
// main window when none): true for "Yes".
bool askYesNo(const QString& message, const QString& explanation, QWidget* parent = nullptr);
// The local date and time.
QDateTime currentDateTime();

// Hooks replace the real dialog, question or clock; an empty function restores it.
void setSaveFileHook(std::function<QString(const QString& folder, const QString& suggestedName)> hook);
void setOpenFileHook(std::function<QString(const QString& folder)> hook);
void setYesNoHook(std::function<bool(const QString& message, const QString& explanation)> hook);
void setClockHook(std::function<QDateTime()> hook);

}  // namespace SaveRestoreConfig
