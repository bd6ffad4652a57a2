// The text-area side of the status channel: time stamps, appending a line, keeping the newest line in view.
#pragma once

#include <QString>
#include <QTime>
#include <functional>

class QMenu;
class QPoint;
class QPlainTextEdit;
class QWidget;

namespace StatusLog {

// "HH:MM:SS " of the given local time (24-hour clock, two digits each, one blank after).
QString timeStampOf(const QTime& time);

// Appends line + end-of-line at the end of the log, leaves the insertion point at the end,
// scrolls the newest line into view and repaints the log. Does nothing without a log.
void appendLine(QPlainTextEdit* log, const QString& line);

// Sets Globals.mTIMESTAMP from the local time now.
void updateTimeStamp();
// Writes the line held in Globals.m_StatusMsg: with its time stamp into the activity log, and
// during a firmware load also without it into the load log (a verbose-only line goes there alone).
void writePendingLine();

// Scrolls the log so that the line at the end of its text is in view.
void scrollToEnd(QPlainTextEdit* log);

// While a hold lives, appended lines go into their log's text at once (in order, with the
// insertion point at the end) but reach the screen only at paintHeldLines() or when the last
// hold ends. A caller that cannot spare a paint now holds it for a moment when it must wait
// anyway: the firmware load paints a block's lines while the block is on the line, not between
// the acknowledgement and the next block. Holds nest; a log that gained nothing stays as it is.
class PaintHold {
public:
  PaintHold();
  ~PaintHold();
  PaintHold(const PaintHold&) = delete;
  PaintHold& operator=(const PaintHold&) = delete;
};
// Scrolls each log that gained lines under the hold to its end and paints it now; the hold
// goes on for the lines that follow. Does nothing when no line is held.
void paintHeldLines();

// Where the channel finds its two logs. The activity log is the main window's "StatusField"
// text area (none while no main window exists) unless a source is installed (an empty
// function restores that); the firmware load window installs the source of its own log.
void setActivityLogSource(std::function<QPlainTextEdit*()> source);
void setLoadLogSource(std::function<QPlainTextEdit*()> source);
QPlainTextEdit* activityLog();
// Whether a firmware load is running, which sends each line to the load log as well. The shell
// installs the firmware's own flag; without it no load runs.
void setLoadRunning(std::function<bool()> running);
QPlainTextEdit* loadLog();

// ---- the user's editing of the log: copy, cut and delete of the selection ----

enum class LogEdit { Copy, Cut, Delete };

// Copy puts the selected text on the clipboard; Cut also removes it from the log; Delete
// removes it and leaves the clipboard alone. Nothing happens without a selection.
void editSelection(QPlainTextEdit* log, LogEdit edit);

// The log's context menu: "Copy", "Cut", "Delete", enabled only while text is selected. Each
// item applies its edit. The caller shows it (exec) and owns it.
QMenu* contextMenuFor(QPlainTextEdit* log, QWidget* parent);

// Shows the context menu at the pointer position, waits for the choice and applies it.
void runContextMenu(QPlainTextEdit* log, const QPoint& globalPos);

// A shortcut key pressed with Ctrl on the log, letter case ignored: "a" selects the whole
// text, "c" copies, "x" cuts; any other key does nothing.
void shortcutKey(QPlainTextEdit* log, const QString& key);

// Whether any text of the log is selected.
bool hasSelection(const QPlainTextEdit* log);

}  // namespace StatusLog
