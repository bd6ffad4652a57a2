// The first-run terms agreement: shows "License.rtf" and records "Yes" in Window1.m_Agree.
#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTextEdit;
class QTimer;

class LicenseAgreement : public QDialog {
  Q_OBJECT
public:
  // The open window, or a new one that has loaded the terms; the caller then shows it modally (exec).
  static LicenseAgreement* instance();
  // Takes the instance and shows it modally; returns once it has closed, with the answer in
  // Window1.m_Agree. With a hook installed the hook runs instead and no window appears.
  static void runModal();
  // Installs the process-wide hook of runModal; an empty function removes it.
  static void setRunModalHook(std::function<void()> hook);

  // Builds the controls, publishes the window as the shared instance and runs its open handler.
  LicenseAgreement();

  QLabel* StaticText1() { return m_intro; }
  QLabel* StaticText2() { return m_question; }
  QTextEdit* TextArea1() { return m_terms; }
  QProgressBar* ProgressWheel1() { return m_wheel; }
  QPushButton* PushButton1() { return m_yes; }
  QPushButton* PushButton2() { return m_no; }
  QTimer* Timer1() { return m_timer; }

  void PushButton1_Action();
  void PushButton2_Action();
  void Timer1_Action();
  void Event_Open();

  bool kill = false;       // the terms could not be loaded: the timer ends the program
  bool m_closing = false;  // when set, opening does nothing

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  QLabel* m_intro;
  QTextEdit* m_terms;
  QProgressBar* m_wheel;
  QLabel* m_question;
  QPushButton* m_yes;
  QPushButton* m_no;
  QTimer* m_timer;
};
