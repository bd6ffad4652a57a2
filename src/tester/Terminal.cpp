// The echo goes in through a cursor of its own at the end, so the user's selection is neither replaced nor recoloured.
#include "tester/Terminal.h"

#include <QPointer>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <utility>

#include "ui/TextArea.h"

namespace terminal {
namespace {

constexpr char16_t kLineEnd = u'\n';

}  // namespace

void echo(TextArea* terminal, const QString& text) {
  if (!terminal) return;
  // What arrived before the command stands before its echo.
  showQueuedDeviceBytes();
  // Plain numbers: a copy of the widget's cursor would move along with it.
  const QTextCursor user = terminal->textCursor();
  const bool selection = user.hasSelection();
  const int anchor = user.anchor();
  const int position = user.position();
  QTextCursor end(terminal->document());
  end.movePosition(QTextCursor::End);
  QTextCharFormat green;
  green.setForeground(kEchoColor);
  end.insertText(QString(QChar(kLineEnd)) + text, green);
  // A selection reaching the end would otherwise grow over the echo.
  if (selection) {
    QTextCursor kept = terminal->textCursor();
    kept.setPosition(anchor);
    kept.setPosition(position, QTextCursor::KeepAnchor);
    terminal->setTextCursor(kept);
  }
  bound(terminal);
  showEnd(terminal);
}

void bound(TextArea* terminal) {
  if (!terminal) return;
  const int length = terminal->document()->characterCount() - 1;
  if (length <= kLimit) return;
  QTextCursor oldest(terminal->document());
  oldest.setPosition(0);
  oldest.setPosition(length - kKept, QTextCursor::KeepAnchor);
  oldest.removeSelectedText();
}

void showEnd(TextArea* terminal) {
  if (!terminal) return;
  terminal->setScrollPosition(terminal->lineNumAtCharPos(terminal->textLength()));
}

}  // namespace terminal

// ---- received bytes ----

namespace {

const QColor kReceivedTextColor(0, 0, 0);

// The colour for new text, set without recolouring what the user has selected.
void setNewTextColor(TextArea* terminal, const QColor& color) {
  const int start = terminal->selStart();
  const int length = terminal->selLength();
  if (length > 0) terminal->setSelStart(start);
  terminal->setSelTextColor(color);
  if (length > 0) terminal->setSelLength(length);
}

}  // namespace

QString escapeDeviceBytes(const QByteArray& bytes) {
  QString text;
  text.reserve(bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte <= 126)
      text += QLatin1Char(c);
    else
      text += QStringLiteral("\\x") + QString::number(byte, 16).toUpper();
  }
  return text;
}

namespace {

// Bytes read but not shown yet, and the terminal they go to.
struct Queue {
  QByteArray bytes;
  QPointer<TextArea> terminal;
  bool timed = false;
};

// How many characters escapeDeviceBytes makes of byte.
qsizetype escapedLength(unsigned char byte) {
  if (byte >= 32 && byte <= 126) return 1;
  return byte < 16 ? 3 : 4;
}

Queue& queue() {
  static Queue q;
  return q;
}

}  // namespace

void queueDeviceBytesForTerminal(TextArea* terminal, const QByteArray& bytes) {
  if (!terminal || bytes.isEmpty()) return;
  Queue& q = queue();
  if (q.terminal != terminal) showQueuedDeviceBytes();
  q.terminal = terminal;
  q.bytes += bytes;
  if (q.timed) return;
  q.timed = true;
  QTimer::singleShot(terminal::kGatherMs, terminal, [] { showQueuedDeviceBytes(); });
}

void showQueuedDeviceBytes() {
  Queue& q = queue();
  q.timed = false;
  const QByteArray bytes = std::exchange(q.bytes, QByteArray());
  TextArea* terminal = q.terminal;
  if (!terminal || bytes.isEmpty()) return;
  // The bound cuts where it would have cut had each byte been shown as it came: the insert
  // stops at the byte that takes the transcript past kLimit.
  qsizetype length = terminal->textLength();
  qsizetype from = 0;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    length += escapedLength(static_cast<unsigned char>(bytes[i]));
    if (length <= terminal::kLimit) continue;
    appendDeviceBytesToTerminal(terminal, bytes.mid(from, i + 1 - from));
    from = i + 1;
    length = terminal->textLength();
  }
  if (from < bytes.size()) appendDeviceBytesToTerminal(terminal, bytes.mid(from));
}

void appendDeviceBytesToTerminal(TextArea* terminal, const QByteArray& bytes) {
  if (!terminal) return;
  setNewTextColor(terminal, kReceivedTextColor);
  const QString text = escapeDeviceBytes(bytes);
  terminal->appendText(text);
  terminal::bound(terminal);
}
