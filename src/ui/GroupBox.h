// A group box: a framed container with an optional caption; its radio buttons form one group.
#pragma once

#include <QGroupBox>

#include "ui/Control.h"
#include "ui/FaceCache.h"

class GroupBox : public QGroupBox, public Control {
  Q_OBJECT

public:
  GroupBox();
  const char* kindName() const override { return "GroupBox"; }
  bool isContainer() const override { return true; }

  QString text() const { return title(); }
  void setText(const QString& caption);

protected:
  void paintEvent(QPaintEvent* event) override;
  bool captionFits(const QFont& font) const override;

private:
  FaceCache m_frame;
};
