// The question box: a question answered "Yes" or "Cancel", the answer left in Window1.m_MyYesWindowResponse.
#pragma once

#include <QDialog>

#include "ui/Canvas.h"
#include "ui/GroupBox.h"
#include "ui/Label.h"
#include "ui/PushButton.h"

class ControlRegistry;
class Form;

class MyYesWindow : public QDialog {
  Q_OBJECT
public:
  // The open box, or a new one whose opening has set the answer to False. The caller fills
  // the two labels, shows the box modally (exec) and then reads the answer.
  static MyYesWindow* instance();

  // Builds the controls from the layout table, publishes the window as the shared instance and
  // runs its open handler.
  MyYesWindow();

  GroupBox* GroupBox1();
  Label* LabelText2();
  Label* LabelText();
  Canvas* Canvas1();
  PushButton* YesButton();
  PushButton* CancelButton();

  void YesButton_Action(PushButton* sender = nullptr);
  void CancelButton_Action(PushButton* sender = nullptr);
  void Event_Open();
  void Event_Activate();

protected:
  bool event(QEvent* event) override;

private:
  ControlRegistry& controls();

  Form* m_form = nullptr;
};
