// The document viewer: shows "License.rtf" from the Help folder, or hands the release notes to the desktop.
#pragma once

#include <QDialog>

#include "ui/ProgressBar.h"
#include "ui/PushButton.h"
#include "ui/StyledText.h"

class ControlRegistry;
class Form;

class LicenseView : public QDialog {
  Q_OBJECT
public:
  // The open viewer, or a new one showing Globals.fileToDisplay; set that name before the call.
  // nullptr when the new viewer closed itself again (document missing or handed on).
  static LicenseView* instance();

  // Builds the controls from the layout table, publishes the window as the shared instance and
  // runs its open handler.
  LicenseView();

  StyledText* TextArea1();
  ProgressBar* ProgressWheel1();
  PushButton* PushButton1();

  void PushButton1_Action(PushButton* sender = nullptr);
  void Event_Open();

private:
  ControlRegistry& controls();
  void reportMissing();

  Form* m_form = nullptr;
};
