// The document viewer: shows "License.rtf" from the Help folder, or hands the release notes to the desktop.
#pragma once

#include <QDialog>

class QProgressBar;
class QPushButton;
class QTextEdit;

class LicenseView : public QDialog {
  Q_OBJECT
public:
  // The open viewer, or a new one showing Globals.fileToDisplay; set that name before the call.
  // nullptr when the new viewer closed itself again (document missing or handed on).
  static LicenseView* instance();

  // Builds the controls, publishes the window as the shared instance and runs its open handler.
  LicenseView();

  QTextEdit* TextArea1() { return m_text; }
  QProgressBar* ProgressWheel1() { return m_wheel; }
  QPushButton* PushButton1() { return m_close; }

  void PushButton1_Action();
  void Event_Open();

private:
  void reportMissing();

  QTextEdit* m_text;
  QProgressBar* m_wheel;
  QPushButton* m_close;
};
