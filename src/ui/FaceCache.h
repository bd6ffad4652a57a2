// A container's own face (its frame or pane) as the style painted it last, copied onto the screen from then on.
#pragma once

#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStyle>
#include <array>
#include <functional>

class QPainter;
class QStyleOption;
class QWidget;

// Everything the face is drawn from. Compared at every repaint, so it holds plain values only.
struct FaceKey {
  const QStyle* style = nullptr;
  QStyle::State state;
  Qt::LayoutDirection direction = Qt::LeftToRight;
  QRect rect;
  qint64 palette = 0;
  QFont font;
  QSize size;
  qreal ratio = 0;
  // What the face shows of its own (a group box's caption) and the option's other fields.
  QString text;
  std::array<int, 10> details{};

  bool operator==(const FaceKey&) const = default;
};

class FaceCache {
public:
  // What a style option brings to any face: the style, state, direction, rectangle, palette and
  // font, and the widget's size and pixel ratio.
  static FaceKey keyOf(const QWidget& widget, const QStyleOption& option);

  // Paints the widget's face with painter, which paints on the widget. drawFace paints the whole
  // face onto the painter it is handed; it runs again only when key has changed.
  void paint(QPainter& painter, const QWidget& widget, const FaceKey& key,
             const std::function<void(QPainter&)>& drawFace);

private:
  QPixmap m_face;
  FaceKey m_key;
};
