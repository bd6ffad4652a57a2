// The text-area side of the status channel: time stamps, appending a line, keeping the newest line in view.
#pragma once

#include <QString>
#include <QTime>
#include <functional>

class QTextEdit;

namespace StatusLog {

// "HH:MM:SS " of the given local time (24-hour clock, two digits each, one blank after).
QString timeStampOf(const QTime& time);

// Appends line + end-of-line at the end of the log, leaves the insertion point at the end,
// scrolls the newest line into view and repaints the log. Does nothing without a log.
void appendLine(QTextEdit* log, const QString& line);

// Scrolls the log so that the line at the end of its text is in view.
void scrollToEnd(QTextEdit* log);

// Where the channel finds its two logs. The activity log is the main window's "StatusField"
// text area unless a source is installed (an empty function restores that); the firmware load
// window installs the source of its own log.
void setActivityLogSource(std::function<QTextEdit*()> source);
void setLoadLogSource(std::function<QTextEdit*()> source);
QTextEdit* activityLog();
QTextEdit* loadLog();

}  // namespace StatusLog
