// The status channel: Globals.SetStatusText and the main window's time stamp and log writer.
#include "core/StatusLog.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QScrollBar>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QPlainTextEdit>
#include <QPointer>
#include <utility>

#include "core/Globals.h"
#include "core/Window1Controls.h"
#include "platform/SharedInstance.h"
#include "platform/Waits.h"
#include "ui/TextArea.h"

namespace StatusLog {
namespace {

std::function<QPlainTextEdit*()>& activitySource() {
  static std::function<QPlainTextEdit*()> source;
  return source;
}

std::function<QPlainTextEdit*()>& loadSource() {
  static std::function<QPlainTextEdit*()> source;
  return source;
}

std::function<bool()>& loadRunning() {
  static std::function<bool()> running;
  return running;
}

// Paints at once what has changed in the window holding widget, and only that: a change marks
// its own area for painting, so with nothing marked this costs nothing. A full repaint here
// redrew the whole main window twice a firmware block, lines written or not.
void paintChangesNow(QWidget* widget) {
  QWidget* window = widget->window();
  if (!window->isVisible()) return;
  QEvent request(QEvent::UpdateRequest);
  QCoreApplication::sendEvent(window, &request);
}

// The logs that gained lines under a hold and are not painted meanwhile; whether the hold
// turned their painting off (someone else may have done so before).
struct HeldLog {
  QPointer<QPlainTextEdit> log;
  bool paintingTurnedOff;
};
struct Holds {
  int depth = 0;
  QList<HeldLog> logs;
};
Holds& holds() {
  static Holds state;
  return state;
}

// Keeps the log off the screen until the held lines are painted: a change then marks nothing,
// so the events that run meanwhile paint nothing of it.
void holdPainting(QPlainTextEdit* log) {
  for (const HeldLog& held : holds().logs)
    if (held.log == log) return;
  const bool painting = log->updatesEnabled();
  if (painting) log->setUpdatesEnabled(false);
  holds().logs.append({log, painting});
}

}  // namespace

PaintHold::PaintHold() { ++holds().depth; }

PaintHold::~PaintHold() {
  if (--holds().depth == 0) paintHeldLines();
}

void paintHeldLines() {
  const QList<HeldLog> logs = std::exchange(holds().logs, {});
  for (const HeldLog& held : logs) {
    if (!held.log) continue;
    // Painting on again marks the whole log, which a line at its end changes anyway (every
    // line below the top moves up by one).
    if (held.paintingTurnedOff) held.log->setUpdatesEnabled(true);
    scrollToEnd(held.log);
    paintChangesNow(held.log);
  }
}

QString timeStampOf(const QTime& time) {
  return time.toString(QStringLiteral("HH:mm:ss")) + u' ';
}

void appendLine(QPlainTextEdit* log, const QString& line) {
  if (!log) return;
  const bool held = holds().depth > 0;
  if (held) holdPainting(log);
  QTextCursor cursor = log->textCursor();
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(line + u'\n');
  log->setTextCursor(cursor);
  if (held) return;
  scrollToEnd(log);
  paintChangesNow(log);
}

void scrollToEnd(QPlainTextEdit* log) {
  if (!log) return;
  // Laying the last block out brings the scroll range up to date; the selection stays alone.
  QTextDocument* document = log->document();
  document->documentLayout()->blockBoundingRect(document->lastBlock());
  QScrollBar* bar = log->verticalScrollBar();
  bar->setValue(bar->maximum());
}

void setActivityLogSource(std::function<QPlainTextEdit*()> source) { activitySource() = std::move(source); }
void setLoadLogSource(std::function<QPlainTextEdit*()> source) { loadSource() = std::move(source); }
void setLoadRunning(std::function<bool()> running) { loadRunning() = std::move(running); }
QPlainTextEdit* activityLog() {
  if (activitySource()) return activitySource()();
  Window1Controls* window = Window1Controls::existing();
  return window ? window->StatusField() : nullptr;
}
QPlainTextEdit* loadLog() { return loadSource() ? loadSource()() : nullptr; }

bool hasSelection(const QPlainTextEdit* log) { return log && log->textCursor().hasSelection(); }

void editSelection(QPlainTextEdit* log, LogEdit edit) {
  if (!hasSelection(log)) return;
  QTextCursor cursor = log->textCursor();
  if (edit != LogEdit::Delete) QApplication::clipboard()->setText(cursor.selection().toPlainText());
  if (edit == LogEdit::Copy) return;
  cursor.removeSelectedText();
  log->setTextCursor(cursor);
}

QMenu* contextMenuFor(QPlainTextEdit* log, QWidget* parent) {
  auto* menu = new QMenu(parent);
  const bool selected = hasSelection(log);
  const std::pair<const char*, LogEdit> items[] = {
      {"Copy", LogEdit::Copy}, {"Cut", LogEdit::Cut}, {"Delete", LogEdit::Delete}};
  for (const auto& [caption, edit] : items) {
    QAction* action = menu->addAction(QLatin1String(caption));
    action->setEnabled(selected);
    QObject::connect(action, &QAction::triggered, menu, [log, edit = edit] { editSelection(log, edit); });
  }
  return menu;
}

void runContextMenu(QPlainTextEdit* log, const QPoint& globalPos) {
  if (!log) return;
  QMenu* menu = contextMenuFor(log, log);
  menu->exec(globalPos);
  menu->deleteLater();
}

void shortcutKey(QPlainTextEdit* log, const QString& key) {
  if (!log) return;
  if (key.compare(QLatin1String("a"), Qt::CaseInsensitive) == 0) log->selectAll();
  else if (key.compare(QLatin1String("c"), Qt::CaseInsensitive) == 0) editSelection(log, LogEdit::Copy);
  else if (key.compare(QLatin1String("x"), Qt::CaseInsensitive) == 0) editSelection(log, LogEdit::Cut);
}

}  // namespace StatusLog

void StatusLog::updateTimeStamp() { Globals::mTIMESTAMP = timeStampOf(QTime::currentTime()); }

void StatusLog::writePendingLine() {
  updateTimeStamp();
  const QString stamped = Globals::mTIMESTAMP + Globals::m_StatusMsg;
  if (!loadRunning() || !loadRunning()()) {
    appendLine(activityLog(), stamped);
    return;
  }
  if (!Globals::m_ifVerbose) appendLine(activityLog(), stamped);
  appendLine(loadLog(), Globals::m_StatusMsg);
}

void Window1Controls::UpdateTimeStamp() { StatusLog::updateTimeStamp(); }

// The program opens its main window before its first status line; the channel itself does not
// depend on it: a line written while there is none goes to the installed log alone, or nowhere.
void Globals::SetStatusText(const QString& text, bool ifVerbose) {
  QWidget* window = Window1Controls::existingWindow();
  StatusLog::updateTimeStamp();
  m_ifVerbose = ifVerbose;
  if (!ifVerbose || m_Verbose) {
    m_StatusMsg = text;
    StatusLog::writePendingLine();
  }
  StatusLog::scrollToEnd(StatusLog::activityLog());
  if (window) StatusLog::paintChangesNow(window);
  runEventsOnce();
}

QString Globals::Hex2(qint64 n) {
  // No caller passes a negative value; it shows as its 64-bit two's complement.
  const QString digits = QString::number(static_cast<quint64>(n), 16).toUpper();
  return n >= 0 && n < 16 ? u'0' + digits : digits;
}
