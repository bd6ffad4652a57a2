// Rectangles: a filled box with a light and a dark border side, and a rounded box with one border colour.
#pragma once

#include <QColor>
#include <QWidget>

#include "ui/Control.h"

class Rectangle : public QWidget, public Control {
  Q_OBJECT

public:
  Rectangle();
  const char* kindName() const override { return "Rectangle"; }

  QColor fillColor() const { return m_fill; }
  void setFillColor(const QColor& color);
  int borderWidth() const { return m_borderWidth; }
  void setBorderWidth(int width);
  void setTopLeftColor(const QColor& color);
  void setBottomRightColor(const QColor& color);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QColor m_fill = Qt::white;
  QColor m_topLeft = Qt::black;
  QColor m_bottomRight = Qt::black;
  int m_borderWidth = 1;
};

class RoundRectangle : public QWidget, public Control {
  Q_OBJECT

public:
  RoundRectangle();
  const char* kindName() const override { return "RoundRectangle"; }

  QColor fillColor() const { return m_fill; }
  void setFillColor(const QColor& color);
  QColor borderColor() const { return m_border; }
  void setBorderColor(const QColor& color);
  int borderWidth() const { return m_borderWidth; }
  void setBorderWidth(int width);
  // The corner oval's width and height; an oval of 1 or less draws square corners.
  void setOval(int width, int height);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QColor m_fill = Qt::white;
  QColor m_border = Qt::black;
  int m_borderWidth = 1;
  int m_ovalWidth = 0;
  int m_ovalHeight = 0;
};
