// Group boxes, canvases and the two rectangles.
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionGroupBox>

#include "ui/Canvas.h"
#include "ui/GroupBox.h"
#include "ui/Shapes.h"

// Draws group boxes, canvases and the two rectangle shapes, none of which takes the keyboard
// focus. The setters for colours, sizes and the backdrop store the value and request a repaint,
// and paintEvent later draws from the stored fields. A group box instead lets the style draw it,
// keeping its frame apart from its caption so that the frame can be reused.
GroupBox::GroupBox() : Control(this) { setFocusPolicy(Qt::NoFocus); }

void GroupBox::setText(const QString& caption) {
  // "A&B" is stored as "A&&B", which the style shows as "A&B"; title() therefore returns the
  // doubled form.
  setTitle(QString(caption).replace(QLatin1Char('&'), QLatin1String("&&")));
  refitFont();
}

void GroupBox::paintEvent(QPaintEvent* event) {
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  const QStyle::SubControls parts = option.subControls;
  // A checkable box, or one without a frame, is left wholly to the toolkit; the split below deals
  // with frame and caption only.
  if (isCheckable() || !(parts & QStyle::SC_GroupBoxFrame)) {
    QGroupBox::paintEvent(event);
    return;
  }
  QPainter painter(this);
  // The frame comes from the face cache; the caption is drawn over it as the style would, but
  // only when the repainted part comes near it: the style draws it whatever it repaints.
  option.subControls = QStyle::SC_GroupBoxFrame;
  FaceKey key = FaceCache::keyOf(*this, option);
  key.text = option.text;
  // These values can change how a style draws the frame, such as the gap it leaves for the
  // caption, so they belong to the key.
  key.details = {int(option.textAlignment), option.lineWidth, option.midLineWidth, int(option.features),
                 int(option.textColor.rgba())};
  m_frame.paint(painter, *this, key, [&](QPainter& face) {
    style()->drawComplexControl(QStyle::CC_GroupBox, &option, &face, this);
  });
  // The drawing function above holds option by reference, so the frame must be painted before this
  // line changes the parts.
  option.subControls = parts & ~QStyle::SubControls(QStyle::SC_GroupBoxFrame);
  if (!option.subControls || option.text.isEmpty()) return;
  // A glyph can reach past the caption's rectangle by a little: the margin takes it in.
  const int margin = option.fontMetrics.height() / 2;
  const QRect caption = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
  // With a font 16 pixels high the margin is 8: a repaint starting 5 pixels below the caption
  // redraws it, one starting 20 below does not.
  if (event->region().intersects(caption.adjusted(-margin, -margin, margin, margin)))
    style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
}

bool GroupBox::captionFits(const QFont& font) const {
  if (title().isEmpty()) return true;
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  // The style measures the label with the font being tried, not the one in use.
  option.fontMetrics = QFontMetrics(font);
  const QRect label = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
  // right() is the last pixel inside the label: in a width of 100, 99 fits and 100 does not.
  return label.right() < width();
}

Canvas::Canvas() : Control(this) { setFocusPolicy(Qt::NoFocus); }

void Canvas::setTransparent(bool transparent) {
  m_transparent = transparent;
  // Without the automatic fill, the parent's pixels stay visible under the canvas.
  setAutoFillBackground(!transparent);
}

void Canvas::setBackdrop(const QPixmap& picture) {
  m_backdrop = picture;
  update();
}

void Canvas::paintEvent(QPaintEvent*) {
  if (m_backdrop.isNull()) return;
  QPainter painter(this);
  painter.drawPixmap(0, 0, m_backdrop);
}

Rectangle::Rectangle() : Control(this) { setFocusPolicy(Qt::NoFocus); }

void Rectangle::setFillColor(const QColor& color) {
  m_fill = color;
  update();
}

void Rectangle::setBorderWidth(int width) {
  m_borderWidth = qMax(0, width);
  update();
}

void Rectangle::setTopLeftColor(const QColor& color) {
  m_topLeft = color;
  update();
}

void Rectangle::setBottomRightColor(const QColor& color) {
  m_bottomRight = color;
  update();
}

void Rectangle::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int w = width();
  const int h = height();
  // At most half the shorter side, so opposite edges cannot overlap: a width of 5 in a 10 by 4
  // rectangle becomes 2.
  const int b = qMin(m_borderWidth, qMin(w, h) / 2);
  painter.fillRect(rect(), m_fill);
  if (b == 0) return;
  painter.fillRect(0, 0, w, b, m_topLeft);
  painter.fillRect(0, 0, b, h, m_topLeft);
  // Drawn second, this colour takes the two corners both pairs share, top right and bottom left.
  painter.fillRect(0, h - b, w, b, m_bottomRight);
  painter.fillRect(w - b, 0, b, h, m_bottomRight);
}

RoundRectangle::RoundRectangle() : Control(this) { setFocusPolicy(Qt::NoFocus); }

void RoundRectangle::setFillColor(const QColor& color) {
  m_fill = color;
  update();
}

void RoundRectangle::setBorderColor(const QColor& color) {
  m_border = color;
  update();
}

void RoundRectangle::setBorderWidth(int width) {
  m_borderWidth = qMax(0, width);
  update();
}

void RoundRectangle::setOval(int width, int height) {
  m_ovalWidth = width;
  m_ovalHeight = height;
  update();
}

void RoundRectangle::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int b = m_borderWidth;
  const bool square = m_ovalWidth <= 1 && m_ovalHeight <= 1;
  if (square) {
    painter.fillRect(rect(), b > 0 ? m_border : m_fill);
    if (b > 0) painter.fillRect(rect().adjusted(b, b, -b, -b), m_fill);
    return;
  }
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(b > 0 ? QPen(m_border, b) : Qt::NoPen);
  painter.setBrush(m_fill);
  // A pen is centred on its path; a border of 3 is inset by 1.5 and so covers pixels 0 to 3 from
  // the edge.
  const qreal inset = b / 2.0;
  // The oval's sizes are diameters and the call takes radii: 16 gives 8.
  painter.drawRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), m_ovalWidth / 2.0,
                          m_ovalHeight / 2.0);
}
