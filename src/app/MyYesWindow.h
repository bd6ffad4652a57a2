// The question box: a question answered "Yes" or "Cancel", the answer left in Window1.m_MyYesWindowResponse.
#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;

class MyYesWindow : public QDialog {
  Q_OBJECT
public:
  // The open box, or a new one whose opening has set the answer to False. The caller fills
  // the two labels, shows the box modally (exec) and then reads the answer.
  static MyYesWindow* instance();

  // Builds the controls, publishes the window as the shared instance and runs its open handler.
  MyYesWindow();

  QGroupBox* GroupBox1() { return m_group; }
  QLabel* LabelText2() { return m_about; }
  QLabel* LabelText() { return m_question; }
  QLabel* Canvas1() { return m_canvas; }
  QPushButton* YesButton() { return m_yes; }
  QPushButton* CancelButton() { return m_cancel; }

  void YesButton_Action();
  void CancelButton_Action();
  void Event_Open();
  void Event_Activate();

protected:
  bool event(QEvent* event) override;

private:
  QGroupBox* m_group;
  QLabel* m_about;
  QLabel* m_question;
  QLabel* m_canvas;
  QPushButton* m_yes;
  QPushButton* m_cancel;
};
