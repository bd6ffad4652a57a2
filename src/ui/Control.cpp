// Placement through the form's container geometry, anchoring, fonts that fit their caption, and the KeyDown and MouseDown hand-off.
#include "ui/Control.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "ui/Form.h"
#include "ui/Input.h"

// Keeps a widget placed, anchored and legible inside its form. The position and size setters take
// window coordinates and end in setBounds, which stores the rectangle relative to the parent
// widget as the base for anchoring. placeLocal then applies it, refits the font when needed and
// makes a container's children follow. Font setters store their value and go through refitFont,
// which starts from the requested font and lowers its size until the caption fits. While m_form is
// null, window and local coordinates count as the same.
QFont ui::fontFor(const QString& face, int pixelSize, bool bold, bool italic, bool underline) {
  QFont font;
  if (face == QLatin1String("Courier") || face == QLatin1String("Courier New")) {
    font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Each character keeps its own cell of a fixed-pitch face, as on the amplifier's display;
    // unshaped, the live display's lines cost a fraction to lay out again at every poll.
    // Scripts that need shaping still get it.
    font.setStyleStrategy(QFont::PreferNoShaping);
  } else if (face.isEmpty() || face == QLatin1String("System") || face == QLatin1String("Tahoma"))
    font = QGuiApplication::font();
  else
    font = QFont(face);
  font.setPixelSize(pixelSize > 0 ? pixelSize : kDefaultTextSize);
  font.setBold(bold);
  font.setItalic(italic);
  font.setUnderline(underline);
  return font;
}

Control::Control(QWidget* self) : m_self(self) {}

Control::~Control() = default;

void Control::setName(const QString& name) {
  m_name = name;
  m_self->setObjectName(name);
}

QRect Control::bounds() const {
  const QRect local = m_self->geometry();
  return m_form ? local.translated(m_form->containerOrigin(m_self->parentWidget())) : local;
}

// Also resets the anchoring base: followContainer measures growth from this rectangle and the
// container size stored with it. The single-value setters start from bounds(), so a stretched
// control's current size becomes its new base.
void Control::setBounds(const QRect& windowRect) {
  QRect local = windowRect;
  if (m_form) {
    local.translate(-m_form->containerOrigin(m_self->parentWidget()));
    m_baseContainerSize = m_form->containerSize(m_self->parentWidget());
  }
  m_base = local;
  placeLocal(local);
}

void Control::setLeft(int left) {
  QRect r = bounds();
  r.moveLeft(left);
  setBounds(r);
}

void Control::setTop(int top) {
  QRect r = bounds();
  r.moveTop(top);
  setBounds(r);
}

void Control::setWidth(int width) {
  QRect r = bounds();
  r.setWidth(width);
  setBounds(r);
}

void Control::setHeight(int height) {
  QRect r = bounds();
  r.setHeight(height);
  setBounds(r);
}

void Control::setTextFont(const QString& face) {
  m_face = face;
  refitFont();
}

void Control::setTextSize(int pixels) {
  m_textSize = pixels;
  refitFont();
}

void Control::setBold(bool bold) {
  m_bold = bold;
  refitFont();
}

void Control::setItalic(bool italic) {
  m_italic = italic;
  refitFont();
}

void Control::setUnderline(bool underline) {
  m_underline = underline;
  refitFont();
}

// A widget that takes no focus keeps that policy and only the flag changes; for others, clearing
// it still leaves focus by click.
void Control::setTabStop(bool tabStop) {
  m_tabStop = tabStop;
  if (m_self->focusPolicy() == Qt::NoFocus) return;
  m_self->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

bool Control::captionFits(const QFont&) const { return true; }

// Goes down one pixel at a time: a caption that first fits at 11 is tested at 13, 12 and 11. At
// kSmallestTextSize the loop ends even if the caption is still too large, and a smaller requested
// size stays as it is.
QFont Control::fittedFont() const {
  QFont font = ui::fontFor(m_face, m_textSize, m_bold, m_italic, m_underline);
  if (m_digits) font.setStyleStrategy(QFont::PreferNoShaping);
  while (font.pixelSize() > ui::kSmallestTextSize && !captionFits(font))
    font.setPixelSize(font.pixelSize() - 1);
  return font;
}

void Control::applyFont(const QFont& font) {
  if (m_self->font() != font || !m_self->testAttribute(Qt::WA_SetFont)) m_self->setFont(font);
}

void Control::refitFont() {
  // The elements of an array look alike: one shrunk caption shrinks its siblings with it.
  if (m_form && isArrayElement()) {
    m_form->refitArray(this);
    return;
  }
  applyFont(fittedFont());
  m_fitStale = false;
}

bool Control::raiseKeyDown(QKeyEvent* event) {
  if (!onKeyDown) return false;
  const QString key = ui::keyText(event);
  if (key.isEmpty()) return false;
  ui::InputScope scope(event);
  return onKeyDown(key);
}

bool Control::raiseMouseDown(QMouseEvent* event, const QPoint& posInControl) {
  if (!onMouseDown) return false;
  ui::InputScope scope(event);
  return onMouseDown(posInControl.x(), posInControl.y());
}

void Control::placeLocal(const QRect& local) {
  // The check below uses the widget's size after setGeometry, not local's, because Qt bounds the
  // request by the widget's minimum and maximum size.
  const QSize before = m_self->size();
  m_self->setGeometry(local);
  // A move leaves the fit as it was; only a new size can change what the caption needs.
  if (m_fitStale || m_self->size() != before) refitFont();
  afterPlacement();
  if (isContainer() && m_form) {
    Form::FitHold hold(m_form);
    for (Control* child : m_form->controlsIn(this)) child->followContainer();
  }
}

// Works from m_base, not the current geometry, so repeated resizing adds no drift and a width
// clamped at 0 recovers. When the container grows from 300 to 360, a control at left 20, width 100
// becomes 160 wide if anchored on both sides, or moves to left 80 if anchored only on the right.
void Control::followContainer() {
  if (!m_form) return;
  const QSize now = m_form->containerSize(m_self->parentWidget());
  const int dw = now.width() - m_baseContainerSize.width();
  const int dh = now.height() - m_baseContainerSize.height();
  QRect r = m_base;
  if ((m_anchors & ui::AnchorLeft) && (m_anchors & ui::AnchorRight))
    r.setWidth(qMax(0, r.width() + dw));
  else if (m_anchors & ui::AnchorRight)
    r.moveLeft(r.left() + dw);
  if ((m_anchors & ui::AnchorTop) && (m_anchors & ui::AnchorBottom))
    r.setHeight(qMax(0, r.height() + dh));
  else if (m_anchors & ui::AnchorBottom)
    r.moveTop(r.top() + dh);
  placeLocal(r);
}
