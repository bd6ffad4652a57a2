// A multi-line styled text area: coloured runs of text, a selection, appending and inserting, lines and scrolling, and its TextChange, KeyDown and MouseDown events.
#pragma once

#include <QColor>
#include <QPlainTextEdit>
#include <QTextBlock>

#include "ui/Control.h"

class TextArea : public QPlainTextEdit, public Control {
  Q_OBJECT

public:
  TextArea();
  const char* kindName() const override { return "TextArea"; }

  // The whole text, lines separated by "\n". Setting an equal text changes nothing.
  QString text() const { return toPlainText(); }
  void setText(const QString& text);
  int textLength() const { return static_cast<int>(m_text.size()); }

  // New text (appended, inserted, or put in place of the selection) takes the colour for new text.
  void appendText(const QString& text);
  void insertText(int position, const QString& text);

  // Sets the colour for new text; a selection, when there is one, takes it too.
  QColor selTextColor() const { return m_newTextColor; }
  void setSelTextColor(const QColor& color);

  // The selection, counted in characters from 0. Setting the start puts the caret there with an
  // empty selection; the length then extends it. Replacing the selected text leaves the caret
  // after the new text. These work on a read-only area too.
  int selStart() const;
  void setSelStart(int start);
  int selLength() const;
  void setSelLength(int length);
  QString selText() const;
  void setSelText(const QString& text);
  void deleteSelection();

  // The line (from 0) that holds a character position, and the line shown at the top.
  int lineNumAtCharPos(int position) const;
  int scrollPosition() const;
  void setScrollPosition(int line);

  void setBorder(bool border);
  void setScrollBars(bool horizontal, bool vertical);
  void setAcceptTabs(bool accept) { setTabChangesFocus(!accept); }
  void setHideSelection(bool hide);
  void setAlignmentCode(int code);
  // The most characters the user may type or paste in all; 0 is no limit. Text set from code is
  // taken whole.
  int limitText() const { return m_limit; }
  void setLimitText(int characters) { m_limit = qMax(0, characters); }
  void setTextColor(const QColor& color);
  void setBackColor(const QColor& color);

signals:
  // Raised when the text changes, not when only its colours do.
  void TextChange();

protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

private:
  // Lines inserted longer than this keep their shapes between layouts (a terminal's received
  // stream); shorter ones are cheap to shape again.
  static constexpr int kLongLine = 256;
  void keepShapes(const QTextBlock& block);
  void noteContentsChange(int position, int removed, int added);
  bool allInFormat(const QTextCharFormat& format) const;
  void replaceChangedStretch(const QString& shown, const QString& text, const QTextCharFormat& format);
  QTextCharFormat newTextFormat() const;
  int clamp(int position) const;
  int roomLeft() const;  // characters the limit still lets in, the selection counted as gone

  QString m_text;  // the text as last reported, to tell text changes from colour changes
  QColor m_newTextColor;
  bool m_swallowContextMenu = false;
  int m_limit = 0;
};
