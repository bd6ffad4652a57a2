// Text changes are told from colour changes by keeping the text as last reported and comparing only the changed range.
#include "ui/TextArea.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "ui/TextField.h"

namespace {

// The document's separators and spaces as the plain text shows them.
QString asPlainText(QString text) {
  for (QChar& c : text) {
    if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = QLatin1Char('\n');
    else if (c == QChar::Nbsp) c = QLatin1Char(' ');
  }
  return text;
}

}  // namespace

TextArea::TextArea() : Control(this) {
  connect(document(), &QTextDocument::contentsChange, this, &TextArea::noteContentsChange);
}

void TextArea::setText(const QString& text) {
  const QString shown = toPlainText();
  if (text == shown) return;
  const QTextCharFormat format = textCursor().charFormat();
  if (isReadOnly() && !shown.isEmpty() && allInFormat(format))
    replaceChangedStretch(shown, text, format);
  else
    setPlainText(text);
}

bool TextArea::allInFormat(const QTextCharFormat& format) const {
  // Put anew, every line would lose a paragraph format of its own as well.
  const QTextBlockFormat plainLine;
  for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
    if (block.blockFormat() != plainLine) return false;
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat() != format) return false;
  }
  return true;
}

void TextArea::replaceChangedStretch(const QString& shown, const QString& text, const QTextCharFormat& format) {
  // A read-only text in the format new text would get anyway (a live display) is set many times
  // a second; putting it anew would lay it out twice each time. Only the stretch between the
  // common head and tail changes; the end is as if it had been put anew: same text and format,
  // the caret at the start, no selection, the start in view.
  const qsizetype shorter = qMin(shown.size(), text.size());
  qsizetype head = 0;
  while (head < shorter && shown[head] == text[head]) ++head;
  qsizetype tail = 0;
  while (tail < shorter - head && shown[shown.size() - 1 - tail] == text[text.size() - 1 - tail]) ++tail;
  QTextDocument* doc = document();
  // Nobody undoes a read-only text: kept, the steps would pile up at every change.
  const bool undo = doc->isUndoRedoEnabled();
  doc->setUndoRedoEnabled(false);
  QTextCursor cursor(doc);
  cursor.beginEditBlock();
  // The new stretch goes in after the old one, which then goes: the caret at the start stays
  // where it is, and placing it again, which lays the text out at once, is seldom needed.
  const int oldEnd = int(shown.size() - tail);
  cursor.setPosition(oldEnd);
  cursor.insertText(text.mid(head, text.size() - tail - head), format);
  cursor.setPosition(int(head));
  cursor.setPosition(oldEnd, QTextCursor::KeepAnchor);
  cursor.removeSelectedText();
  cursor.endEditBlock();
  doc->setUndoRedoEnabled(undo);
  doc->setModified(false);
  const QTextCursor caret = textCursor();
  if (caret.position() != 0 || caret.hasSelection() || verticalScrollBar()->value() != 0 ||
      horizontalScrollBar()->value() != 0)
    setTextCursor(QTextCursor(doc));
}

void TextArea::appendText(const QString& text) { insertText(textLength(), text); }

void TextArea::insertText(int position, const QString& text) {
  if (text.isEmpty()) return;
  QTextCursor cursor(document());
  // Inside an edit block the cursor leaves its horizontal place unreckoned, also where it is
  // put: this cursor goes with the call, and reckoning it shapes the whole line it stands on,
  // which on a terminal can be thousands of characters.
  cursor.beginEditBlock();
  cursor.setPosition(clamp(position));
  cursor.insertText(text, newTextFormat());
  cursor.endEditBlock();
  keepShapes(cursor.block());
}

void TextArea::keepShapes(const QTextBlock& block) {
  // Qt shapes a line again for every paint and every caret placed on it unless the line keeps
  // its shapes; a long line is worth the memory.
  if (block.isValid() && block.length() > kLongLine) block.layout()->setCacheEnabled(true);
}

void TextArea::setSelTextColor(const QColor& color) {
  m_newTextColor = color;
  QTextCursor cursor = textCursor();
  QTextCharFormat format;
  format.setForeground(color);
  if (cursor.hasSelection()) cursor.mergeCharFormat(format);
  mergeCurrentCharFormat(format);
}

int TextArea::selStart() const { return textCursor().selectionStart(); }

void TextArea::setSelStart(int start) {
  QTextCursor cursor = textCursor();
  cursor.setPosition(clamp(start));
  setTextCursor(cursor);
}

int TextArea::selLength() const {
  const QTextCursor cursor = textCursor();
  return cursor.selectionEnd() - cursor.selectionStart();
}

void TextArea::setSelLength(int length) {
  QTextCursor cursor = textCursor();
  const int start = cursor.selectionStart();
  cursor.setPosition(start);
  cursor.setPosition(clamp(start + qMax(0, length)), QTextCursor::KeepAnchor);
  setTextCursor(cursor);
}

QString TextArea::selText() const { return asPlainText(textCursor().selectedText()); }

void TextArea::setSelText(const QString& text) {
  QTextCursor cursor = textCursor();
  cursor.insertText(text, newTextFormat());
  setTextCursor(cursor);
}

void TextArea::deleteSelection() {
  QTextCursor cursor = textCursor();
  cursor.removeSelectedText();
  setTextCursor(cursor);
}

int TextArea::lineNumAtCharPos(int position) const {
  return document()->findBlock(clamp(position)).blockNumber();
}

int TextArea::scrollPosition() const { return verticalScrollBar()->value(); }

void TextArea::setScrollPosition(int line) { verticalScrollBar()->setValue(line); }

void TextArea::setBorder(bool border) { setFrameShape(border ? QFrame::StyledPanel : QFrame::NoFrame); }

void TextArea::setScrollBars(bool horizontal, bool vertical) {
  setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  setLineWrapMode(horizontal ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
}

void TextArea::setHideSelection(bool hide) {
  // Qt keeps a selection drawn without the focus, in the inactive colours; kept visible, it
  // keeps the active ones.
  QPalette p = palette();
  const QPalette reference = hide ? style()->standardPalette() : p;
  const QPalette::ColorGroup from = hide ? QPalette::Inactive : QPalette::Active;
  p.setColor(QPalette::Inactive, QPalette::Highlight, reference.color(from, QPalette::Highlight));
  p.setColor(QPalette::Inactive, QPalette::HighlightedText, reference.color(from, QPalette::HighlightedText));
  setPalette(p);
}

void TextArea::setAlignmentCode(int code) {
  QTextOption option = document()->defaultTextOption();
  option.setAlignment(ui::fieldAlignment(code));
  document()->setDefaultTextOption(option);
}

void TextArea::setTextColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Text, color);
  setPalette(p);
}

void TextArea::setBackColor(const QColor& color) {
  QPalette p = palette();
  p.setColor(QPalette::Base, color);
  setPalette(p);
}

bool TextArea::event(QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && raiseKeyDown(key)) {
      event->accept();
      return true;
    }
  }
  return QPlainTextEdit::event(event);
}

void TextArea::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab && raiseKeyDown(event)) {
    event->accept();
    return;
  }
  const bool types = !event->text().isEmpty() && (event->text()[0].isPrint() || event->key() == Qt::Key_Return ||
                                                  event->key() == Qt::Key_Enter);
  if (m_limit > 0 && types && !(event->modifiers() & Qt::ControlModifier) && !isReadOnly() &&
      roomLeft() < event->text().size()) {
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void TextArea::mousePressEvent(QMouseEvent* event) {
  const QPoint inControl = viewport()->mapTo(this, event->position().toPoint());
  if (raiseMouseDown(event, inControl)) {
    m_swallowContextMenu = event->button() == Qt::RightButton;
    event->accept();
    return;
  }
  QPlainTextEdit::mousePressEvent(event);
}

void TextArea::contextMenuEvent(QContextMenuEvent* event) {
  // The click that a MouseDown handler consumed brings no menu of the toolkit's own.
  if (m_swallowContextMenu) {
    m_swallowContextMenu = false;
    event->accept();
    return;
  }
  QPlainTextEdit::contextMenuEvent(event);
}

void TextArea::insertFromMimeData(const QMimeData* source) {
  if (m_limit <= 0 || !source->hasText()) {
    QPlainTextEdit::insertFromMimeData(source);
    return;
  }
  const QString pasted = source->text().left(qMax(0, roomLeft()));
  if (!pasted.isEmpty()) insertPlainText(pasted);
}

int TextArea::roomLeft() const { return m_limit - (textLength() - selLength()); }

void TextArea::noteContentsChange(int position, int removed, int added) {
  const int known = static_cast<int>(m_text.size());
  const int at = qBound(0, position, known);
  const int gone = qBound(0, removed, known - at);
  QTextCursor range(document());
  range.setPosition(clamp(at));
  range.setPosition(clamp(at + added), QTextCursor::KeepAnchor);
  const QString inserted = asPlainText(range.selectedText());
  if (QStringView(m_text).mid(at, gone) == inserted) return;
  m_text.replace(at, gone, inserted);
  if (m_text.size() != document()->characterCount() - 1) m_text = toPlainText();
  emit TextChange();
}

QTextCharFormat TextArea::newTextFormat() const {
  QTextCharFormat format;
  if (m_newTextColor.isValid()) format.setForeground(m_newTextColor);
  return format;
}

int TextArea::clamp(int position) const { return qBound(0, position, document()->characterCount() - 1); }
