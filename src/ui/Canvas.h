// A canvas: a container that draws nothing of its own; a transparent one shows what lies beneath and serves to put radio buttons into a group of their own.
#pragma once

#include <QPixmap>
#include <QWidget>

#include "ui/Control.h"

class Canvas : public QWidget, public Control {
  Q_OBJECT

public:
  Canvas();
  const char* kindName() const override { return "Canvas"; }
  bool isContainer() const override { return true; }

  bool transparent() const { return m_transparent; }
  void setTransparent(bool transparent);
  // A picture drawn at the top left before anything the canvas holds; none by default.
  QPixmap backdrop() const { return m_backdrop; }
  void setBackdrop(const QPixmap& picture);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  bool m_transparent = false;
  QPixmap m_backdrop;
};
