// Handlers of the device link that are not built yet; each does nothing until its area replaces this file.
#include "app/Window1.h"

// These empty bodies satisfy the handler declarations in Window1, so the window links and its
// events can arrive without touching the link, the port choice or the network settings.
void Window1::SerialPortMenu_Open(PopupMenu*) {}
void Window1::SerialPortMenu_Change(PopupMenu*) {}
void Window1::SerialPortMenu_Close(PopupMenu*) {}
void Window1::PortCheck_Action(CheckBox*) {}
void Window1::PortCheck_Open(CheckBox*) {}
void Window1::PortField_Open(TextField*) {}
void Window1::PortField_TextChange(TextField*) {}
void Window1::PortField_LostFocus(TextField*) {}
void Window1::TestCommunications_Action(PushButton*) {}
void Window1::NetworkCB_Close(CheckBox*) {}
void Window1::NetworkCB_Action(CheckBox*) {}
void Window1::IPField_Close(TextField*) {}
void Window1::IPField_TextChange(TextField*) {}
void Window1::IPField_LostFocus(TextField*) {}
// Gives false for every key, as does PortNumField_KeyDown; the text is never examined.
bool Window1::IPField_KeyDown(TextField*, const QString&) { return false; }
void Window1::PortNumField_Close(TextField*) {}
void Window1::PortNumField_TextChange(TextField*) {}
void Window1::PortNumField_LostFocus(TextField*) {}
bool Window1::PortNumField_KeyDown(TextField*, const QString&) { return false; }
void Window1::RefreshPortButton_Action(PushButton*) {}
void Window1::DisplayStatus_Open(Label*) {}
// ReceiveRouting.cpp defines this handler and the two below with the same signatures, so one
// program cannot link both files.
void Window1::Serial1_DataAvailable(QSerialPort*) {}
void Window1::NetworkSocket_DataAvailable(QTcpSocket*) {}
void Window1::NetworkSocket_Connected(QTcpSocket*) {}
