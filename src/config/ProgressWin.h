// The small window a configuration save or restore shows while it runs: a message, a bar and Cancel.
#pragma once

#include <QDialog>
#include <QRect>

class Form;
class Label;
class ProgressBar;
class PushButton;

// One shared instance at a time: the drivers set its title, message and bar, read its cancel
// flag between their steps and close it when they end, so the next one starts uncancelled.
// It has no close box; Escape and Return do not press Cancel, and nothing but closeWindow()
// closes it.
class ProgressWin : public QDialog {
  Q_OBJECT
public:
  // The open window, or a new one, shown at once.
  static ProgressWin* instance();
  // The open window, or nullptr; never creates one.
  static ProgressWin* existing();

  ProgressWin();
  ~ProgressWin() override;

  ProgressBar* ProgressBar1();
  Label* StaticText1();
  PushButton* CancelButton();

  // Set by Cancel, never cleared.
  bool m_CancelRequested = false;

  // Centred across main and 50 pixels above its middle, the halves cut toward zero.
  void placeOver(const QRect& main);
  // The same over the main window's content area, when there is a main window.
  void placeOverMainWindow();
  // Whether the open progress window's Cancel was pressed; false when none is open.
  static bool cancelRequested();
  // Shows the window over the main window without waiting for it.
  void showOverMain();
  // Brings the window up to date: the bar has painted its new look already, the rest follows
  // at the next events.
  void repaintNow();
  // The driver's close: the window goes and is forgotten.
  void closeWindow();

  // ---- handlers ----
  void StaticText1_Open(Label* sender);
  void CancelButton_Action(PushButton* sender);
  void Event_Open();

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Escape does not cancel, and nothing but the driver closes the window.
  void reject() override;

private:
  Form* m_form;
  bool m_closing = false;
};
