// The first-run terms agreement: shows "License.rtf" and records "Yes" in Window1.m_Agree.
#pragma once

#include <QDialog>
#include <functional>

#include "ui/Label.h"
#include "ui/ProgressBar.h"
#include "ui/PushButton.h"
#include "ui/StyledText.h"
#include "ui/Timer.h"

class ControlRegistry;
class Form;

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

  // Builds the controls from the layout table, publishes the window as the shared instance and
  // runs its open handler.
  LicenseAgreement();

  Label* StaticText1();
  Label* StaticText2();
  StyledText* TextArea1();
  ProgressBar* ProgressWheel1();
  PushButton* PushButton1();
  PushButton* PushButton2();
  Timer* Timer1();

  void PushButton1_Action(PushButton* sender = nullptr);
  void PushButton2_Action(PushButton* sender = nullptr);
  void Timer1_Action(Timer* sender = nullptr);
  void Event_Open();

  bool kill = false;       // the terms could not be loaded: the timer ends the program
  bool m_closing = false;  // when set, opening does nothing

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  ControlRegistry& controls();

  Form* m_form = nullptr;
};
