// A push button: caption and the Action event of a click.
#pragma once

#include <QPushButton>

#include "ui/Control.h"

class PushButton : public QPushButton, public Control {
  Q_OBJECT

public:
  PushButton();
  const char* kindName() const override { return "PushButton"; }

  // The caption as given; "&" shows as itself.
  QString text() const { return m_caption; }
  void setText(const QString& caption);

signals:
  void Action();

protected:
  bool captionFits(const QFont& font) const override;

private:
  QString m_caption;
};
