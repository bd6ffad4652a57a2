// The program's own notice window: icon, one bold text and "OK"; shown without making the caller wait.
#pragma once

#include <QDialog>

#include "ui/Canvas.h"
#include "ui/Label.h"
#include "ui/PushButton.h"

class ControlRegistry;
class Form;

class MyMsgBoxWin : public QDialog {
  Q_OBJECT
public:
  // The open box, or a new one centred on the main window (its constructor runs the open handler).
  static MyMsgBoxWin* instance();

  // Builds the controls from the layout table, publishes the window as the shared instance and
  // runs its open handler.
  MyMsgBoxWin();

  Canvas* Canvas1();
  Label* MyMsgBoxText();
  PushButton* PushButton1();

  void PushButton1_Action(PushButton* sender = nullptr);
  void Event_Open();

private:
  ControlRegistry& controls();

  Form* m_form = nullptr;
};
