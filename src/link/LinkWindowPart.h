// The Port page's part of the main window: serial port and network settings, the connection test, the identification.
#pragma once

#include <QString>
#include <QStringList>

#include "core/Window1Controls.h"

class LinkWindowPart : public virtual Window1Controls {
public:
  // ---- control event handlers ----
  void SerialPortMenu_Open(PopupMenu* sender);
  void SerialPortMenu_Change(PopupMenu* sender);
  void SerialPortMenu_Close(PopupMenu* sender);
  void PortCheck_Action(CheckBox* sender);
  void PortCheck_Open(CheckBox* sender);
  void PortField_Open(TextField* sender);
  void PortField_TextChange(TextField* sender);
  void PortField_LostFocus(TextField* sender);
  void TestCommunications_Action(PushButton* sender);
  void NetworkCB_Close(CheckBox* sender);
  void NetworkCB_Action(CheckBox* sender);
  void IPField_Close(TextField* sender);
  void IPField_TextChange(TextField* sender);
  void IPField_LostFocus(TextField* sender);
  bool IPField_KeyDown(TextField* sender, const QString& key);
  void PortNumField_Close(TextField* sender);
  void PortNumField_TextChange(TextField* sender);
  void PortNumField_LostFocus(TextField* sender);
  bool PortNumField_KeyDown(TextField* sender, const QString& key);
  void RefreshPortButton_Action(PushButton* sender);
  void DisplayStatus_Open(Label* sender);

  // ---- own methods ----
  bool isQLX3742() override;
  // The amplifier's hidden command mode, in and out: one write each, nothing read back.
  // No control or menu uses them.
  void EnterHiddenCommandMode();
  void LeaveHiddenCommandMode();

  // ---- properties ----
  qint64 m_Port = 0;
  bool bPortFieldChange = false;
  QString m_portName;
};
