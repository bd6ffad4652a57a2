// The program's own notice window: icon, one bold text and "OK"; shown without making the caller wait.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class MyMsgBoxWin : public QDialog {
  Q_OBJECT
public:
  // The open box, or a new one centred on the main window (its constructor runs the open handler).
  static MyMsgBoxWin* instance();

  // Builds the controls, publishes the window as the shared instance and runs its open handler.
  MyMsgBoxWin();

  QLabel* Canvas1() { return m_canvas; }
  QLabel* MyMsgBoxText() { return m_text; }
  QPushButton* PushButton1() { return m_ok; }

  void PushButton1_Action();
  void Event_Open();

private:
  QLabel* m_canvas;
  QLabel* m_text;
  QPushButton* m_ok;
};
