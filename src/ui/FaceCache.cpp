// A container's face painted once by the style and copied from then on.
//
// A live read-out inside a group box is repainted many times a second; the group box and the
// tab pane beneath it are repainted with it, and the style draws their whole frame again each
// time, whatever the repainted part. The face is drawn onto a clear picture once, and each
// repaint copies its pixels onto what lies beneath: as the style would have drawn them there,
// but for a translucent frame, which blended twice can come out one step of 255 away.
#include "ui/FaceCache.h"

#include <QPainter>
#include <QStyleOption>
#include <QWidget>

FaceKey FaceCache::keyOf(const QWidget& widget, const QStyleOption& option) {
  FaceKey key;
  key.style = widget.style();
  key.state = option.state;
  key.direction = option.direction;
  key.rect = option.rect;
  key.palette = option.palette.cacheKey();
  key.font = widget.font();
  key.size = widget.size();
  key.ratio = widget.devicePixelRatioF();
  return key;
}

void FaceCache::paint(QPainter& painter, const QWidget& widget, const FaceKey& key,
                      const std::function<void(QPainter&)>& drawFace) {
  if (m_face.isNull() || !(key == m_key)) {
    m_key = key;
    m_face = QPixmap(key.size * key.ratio);
    m_face.setDevicePixelRatio(key.ratio);
    m_face.fill(Qt::transparent);
    QPainter face(&m_face);
    // What a painter opened on the widget starts with.
    face.setPen(QPen(widget.palette().brush(widget.foregroundRole()), 1));
    face.setBackground(widget.palette().brush(widget.backgroundRole()));
    face.setFont(widget.font());
    drawFace(face);
  }
  painter.drawPixmap(0, 0, m_face);
}
