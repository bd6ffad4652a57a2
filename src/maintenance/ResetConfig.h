// The "Reset Configuration to Factory Default" dialog: a warning, then on OK the reset commands and the amplifier's power cycle, over the serial link only.
#pragma once

#include <QDialog>
#include <QString>

class Form;
class ControlRegistry;
class Label;
class PushButton;

// The reset command: "^ec" + the guard word + ";", nine characters.
QString configResetCommand();

// At most one dialog exists: instance() returns it or builds a new one. OK runs inside its
// handler: the identity check, "^cf;", 200 ms, the reset command, 100 ms, then
// SaveRestoreConfig::ResetMcu; the dialog then closes. While it runs, OK and Cancel do nothing
// and a close request waits until it is over. Over the network OK refuses and sends nothing.
class ResetConfig : public QDialog {
  Q_OBJECT

public:
  // The open dialog, or a new one whose open handler has run (not shown yet).
  static ResetConfig* instance();

  ResetConfig();
  ~ResetConfig() override;

  // ---- construction hooks ----
  void Layout();
  void CreateControls();
  void _CreateControls0();

  ControlRegistry& controls();

  // ---- control accessors ----
  Label* Label1();
  PushButton* OKButton();
  PushButton* CancelButton();

  // ---- handlers ----
  void OKButton_Action(PushButton* sender);
  void CancelButton_Action(PushButton* sender);
  void Event_Activate();
  void Event_Open();

  // True while OK's sequence runs.
  bool isResetting() const { return m_resetting; }

protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void reject() override;

private:
  Form* m_form = nullptr;
  bool m_resetting = false;
};
