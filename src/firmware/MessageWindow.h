// The new-firmware notice: one text, "View Release Notes" and "Close", shown modally over the main window.
#pragma once

#include <QDialog>

class Form;
class Label;
class PushButton;
class QCloseEvent;

class MessageWindow : public QDialog {
  Q_OBJECT
public:
  // Creates the notice, places it over the main window and shows it modally; returns once it
  // has closed. The notice is discarded when it closes, so each one is placed afresh.
  static void showNotice();

  MessageWindow();

  Label* StaticText1();
  PushButton* PushButton1();
  PushButton* PushButton2();

  void Event_Open();
  void PushButton1_Action(PushButton* sender);
  void PushButton2_Action(PushButton* sender);

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  Form* m_form;
};
