// The modal window a firmware load runs in: its log, its progress bar and its Close button.
#pragma once

#include <QDialog>

class Form;
class GroupBox;
class ProgressBar;
class PushButton;
class TextArea;
class Timer;

// One shared instance, created on first use and forgotten when it closes, so every load shows
// a new window with an empty log. Globals::m_loadingfirmware is true exactly while it is open,
// and the status channel then copies every line into its log. Opening it starts the load 25 ms
// later; it refuses to close while the load runs.
class LoadWindow : public QDialog {
  Q_OBJECT
public:
  // The open window, or a new one over the main window (not yet shown).
  static LoadWindow* instance();
  // The open window, or nullptr; never creates one.
  static LoadWindow* existing();

  LoadWindow();
  ~LoadWindow() override;

  GroupBox* GroupBox1();
  TextArea* ActivityLog();
  ProgressBar* ProgressBar1();
  PushButton* CloseIt();
  Timer* Timer1();

  // Appends text as it is (callers end their lines themselves), keeps the end in view,
  // repaints the log and runs the pending events once.
  void SetActivityLog(const QString& text);
  // Runs one load and leaves the window in its final state: closed after a quiet success,
  // otherwise waiting for "Close" with a full bar.
  void BeginLoad();
  // True while BeginLoad is running the loader.
  bool isLoading() const { return m_loading; }

  // ---- handlers ----
  bool ActivityLog_KeyDown(TextArea* sender, const QString& key);
  bool ActivityLog_MouseDown(TextArea* sender, int x, int y);
  void ActivityLog_TextChange(TextArea* sender);
  void Timer1_Action(Timer* sender);
  void CloseIt_Action(PushButton* sender);
  void Event_Open();
  void Event_Close();

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Escape asks to close, as the close box does.
  void reject() override;

private:
  Form* m_form;
  bool m_loading = false;
  bool m_opened = false;
};
