// The about box: the program's icon, name, revision, copyright and credits, the licence agreement and "Ok".
#pragma once

#include <QDialog>

#include "ui/Canvas.h"
#include "ui/GroupBox.h"
#include "ui/Label.h"
#include "ui/PushButton.h"

class ControlRegistry;
class Form;

class AboutWindow : public QDialog {
  Q_OBJECT
public:
  // The open box, or a new one centred over the main window; the caller shows it (not modal).
  static AboutWindow* instance();

  // Builds the controls from the layout table, publishes the window as the shared instance and
  // runs the open handlers.
  AboutWindow();

  GroupBox* GroupBox1();
  Label* StaticText1();
  Label* StaticText2();
  Label* StaticText3();
  Label* StaticText4();
  Label* StaticText5();
  Label* StaticText6();
  Canvas* Canvas1();
  PushButton* PushButton1();
  PushButton* PushButton2();

  void StaticText2_Open(Label* sender);
  void StaticText5_Open(Label* sender);
  void PushButton1_Action(PushButton* sender);
  void PushButton2_Action(PushButton* sender);
  bool Event_MouseDown(int x, int y);
  void Event_MouseUp(int x, int y);
  void Event_Open();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  ControlRegistry& controls();

  Form* m_form = nullptr;
};
