// Shared parts of the program's small windows.
#include "app/DialogParts.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

#include "app/Pictures.h"
#include "ui/Control.h"

// Builds plain Qt widgets at fixed window coordinates for small windows, with the font they share
// and helpers that adjust sizes afterwards. Each widget is created as a child of the window, which
// therefore owns and deletes it. fitCaption measures through captionFits, so it must run after the
// label has its text, box and font.
QFont systemFont(int size, bool bold) { return ui::fontFor(QStringLiteral("System"), size, bold); }

QPushButton* addPushButton(QWidget* window, const QString& caption, const QRect& rect) {
  auto* button = new QPushButton(caption, window);
  button->setGeometry(rect);
  button->setFont(systemFont());
  // Buttons inside a QDialog start as auto-default, which would let Return press one.
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

QLabel* addLabel(QWidget* window, const QString& text, const QRect& rect, const QFont& font, bool multiLine) {
  auto* label = new QLabel(text, window);
  label->setGeometry(rect);
  label->setFont(font);
  label->setWordWrap(multiLine);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  label->setTextFormat(Qt::PlainText);
  label->setFocusPolicy(Qt::NoFocus);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::black);
  label->setPalette(palette);
  return label;
}

QLabel* addIconCanvas(QWidget* window, const QRect& rect) {
  auto* canvas = new QLabel(window);
  canvas->setGeometry(rect);
  canvas->setAttribute(Qt::WA_TranslucentBackground);
  canvas->setFocusPolicy(Qt::NoFocus);
  canvas->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  canvas->setPixmap(icon48_nomask());
  return canvas;
}

void setPushButtonHeights(QWidget* window, int height) {
  // The search is recursive, so buttons in nested containers change too.
  for (QPushButton* button : window->findChildren<QPushButton*>()) {
    QRect rect = button->geometry();
    rect.setHeight(height);
    button->setGeometry(rect);
  }
}

bool captionFits(const QLabel* label) {
  const QFontMetrics metrics(label->font());
  const QRect box = label->contentsRect();
  if (!label->wordWrap()) return metrics.horizontalAdvance(label->text()) <= box.width() && metrics.height() <= box.height();
  // The generous height lets the text wrap at the box width alone; a single word wider than the
  // box still fails on width.
  const QRect needed = metrics.boundingRect(QRect(0, 0, box.width(), 100000), Qt::TextWordWrap, label->text());
  return needed.width() <= box.width() && needed.height() <= box.height();
}

void fitCaption(QLabel* label) {
  QFont font = label->font();
  // Goes down one pixel per round, as from 13 to 12, and stops at the smallest size even if the
  // text still does not fit.
  while (!captionFits(label) && font.pixelSize() > ui::kSmallestTextSize) {
    font.setPixelSize(font.pixelSize() - 1);
    label->setFont(font);
  }
}
