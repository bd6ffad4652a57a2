// The main window's shared core as every area's part of it sees it: the control accessors, the
// state the areas share and what they offer one another. Window1 derives from each area's part,
// and each part derives (virtually) from this class, so a part's handlers reach the controls by
// name as the window's own methods do.
#pragma once

#include <QMainWindow>
#include <QRect>
#include <QString>

class QSerialPort;
class QTcpSocket;

class TabPanel;
class Label;
class PushButton;
class TextField;
class TextArea;
class CheckBox;
class RadioButton;
class PopupMenu;
class GroupBox;
class Canvas;
class Rectangle;
class RoundRectangle;
class UpDownArrows;
class Shell;
class Timer;
class Thread;
class DataIO;
class ControlRegistry;

class Window1Controls {
public:
  virtual ~Window1Controls() = default;

  // The main window as the areas see it. instance() makes and opens it on first use, as the
  // shell's own accessor does; existing() is null while there is none. The shell defines both,
  // since only it knows the whole window.
  static Window1Controls* instance();
  static Window1Controls* existing();
  // The window of existing() as a widget (a dialog's parent), or null while there is none.
  static QMainWindow* existingWindow() {
    Window1Controls* window = existing();
    return window ? window->m_self : nullptr;
  }

  // The main window's part of one area (made on first use as instance() is), for that area's own
  // helpers outside its part's methods.
  template <class Part>
  static Part& part() {
    return dynamic_cast<Part&>(*instance());
  }

  // The window itself, for what a part needs of it beyond this core: its title, a dialog's parent.
  QMainWindow& self() { return *m_self; }

  // The window's place and size as the program speaks of them: its content area below the
  // menu bar, in screen coordinates (the geometry preferences hold these values).
  virtual QRect contentGeometry() const = 0;

  // The control table, by name and by name and index.
  ControlRegistry& controls() { return *m_controls; }

  // ---- control accessors, in building order of their pages ----
  TabPanel* TabPanel1();
  Label* DisplayStatus();
  Rectangle* OperateStbyLED();
  Label* OperateSTBYLabel();
  Label* OperateOPERLabel();
  Rectangle* OperateOperLED();
  // Port page
  Label* StaticText18();
  PopupMenu* SerialPortMenu();
  CheckBox* PortCheck();
  TextField* PortField();
  PushButton* TestCommunications();
  CheckBox* NetworkCB();
  TextField* IPField();
  Label* IPLabel();
  Label* PortLabel();
  TextField* PortNumField();
  Label* InvalidIPLabel();
  Label* InvalidPortLabel();
  PushButton* RefreshPortButton();
  // Firmware page
  Label* StaticText1();
  GroupBox* GroupBox2();
  TextField* FolderPath();
  Label* StaticText21();
  PushButton* DefaultButton();
  PushButton* Browse();
  Label* StaticText22();
  GroupBox* CheckNewFilesGroup();
  PushButton* GetRevButton();
  PushButton* CopyNewFilesButton();
  Label* SerialNumberText();
  GroupBox* DownloadGroup();
  Label* StaticText5();
  Label* StaticText6();
  Label* MCUinstalledText();
  Label* MCUavailableText();
  PushButton* SendQLX3742Button();
  Label* StaticText23();
  GroupBox* GroupBox1();
  TextArea* StatusField();
  // Operate page
  Label* OperatePAVoltageLabel();
  TextField* OperatePAVoltage();
  Label* OperatePACurrentLabel();
  TextField* OperatePACurrent();
  Label* OperateTempLabel();
  TextField* OperateTemperature();
  Label* OperateInputPowerLabel();
  TextField* OperateInputPower();
  TextField* OperateSWR();
  CheckBox* OperateCBPower();
  Label* OperateSWRLabel();
  Label* OperateFrequencyLabel();
  TextField* OperateFrequency();
  TextField* OperateBypassSWR();
  Label* OperateBypassSWRLabel();
  Label* OperateForwardPowerLabel();
  TextField* OperateForwardPower();
  Label* OperateReflectedPowerLabel();
  Label* OperateDissPwrLabel();
  Label* OperateEfficiencyLabel();
  TextField* OperateDissPower();
  TextField* OperateEfficiency();
  TextField* OperateReflectedPower();
  PushButton* OperateStoreButton();
  RoundRectangle* OperateDispRect();
  GroupBox* OperateATUGroup();
  PushButton* OperateATUTuneButton();
  RadioButton* OperateATUBypassButton();
  CheckBox* OperateCBTXSide();
  GroupBox* OperateCapacitanceGroup();
  TextField* OperateTFCapacitance();
  UpDownArrows* OperateUDCapacitance();
  CheckBox* OperateCBCapacitor(int index);
  GroupBox* OperateInductanceGroup();
  TextField* OperateTFInductance();
  UpDownArrows* OperateUDInductance();
  CheckBox* OperateCBInductor(int index);
  Canvas* OperateModeCanvas();
  RadioButton* OperateStandbyButton();
  RadioButton* OperateButton();
  Canvas* OperateFaultCanvas();
  RadioButton* OperateOvrButton();
  PushButton* OperateModeButton();
  PushButton* OperatePF1Button();
  PushButton* OperateResetButton();
  PushButton* OperateInfoButton();
  PushButton* OperateAntennaButton();
  PushButton* OperatePF2Button();
  PushButton* OperateATUModeButton();
  Canvas* OperateAtuGroupCanvas();
  RadioButton* OperateATUInButton();
  PushButton* OperateStatusButton();
  PushButton* OperateMenuButton();
  PushButton* OperateEditButton();
  PushButton* OperateUpButton();
  PushButton* OperateDnButton();
  TextArea* OperateDisplay();
  Canvas* OperateFaultCanvas2();
  RadioButton* OperateFaultButton();
  GroupBox* OperateBandGroup();
  RadioButton* OperateBand(int index);
  GroupBox* GroupBox3();
  TextField* OperateAnt();
  // Configuration page
  PushButton* SaveConfig();
  PushButton* RestoreConfig();
  PushButton* DisplayFaultTable();
  PushButton* SetDateTimeButton();
  PushButton* ResetConfigButton();
  PushButton* ATUMemoryEraseButton();
  PushButton* EditConfigButton();
  // Command Tester page
  Label* StaticText19();
  TextArea* TesterTermField();
  TextField* TesterField();
  PushButton* EditMacrosButton();
  PushButton* ClearButton();
  PushButton* CommandMacroButton(int index);
  // Non-visual
  Shell* MyShell();
  QSerialPort* Serial1();
  Timer* KillTimer();
  Thread* OperatePollThread();
  Timer* OperatePollTimer();
  DataIO* DataIO1();
  QTcpSocket* NetworkSocket();

  // ---- the shell's status channel and message box (core/StatusLog.cpp, core/MyMsgBoxWin.cpp) ----
  // Sets Globals.mTIMESTAMP from the local time now.
  void UpdateTimeStamp();
  // Shows the message in the shared message box and goes on at once.
  void MyMsgBox(const QString& message);

  // ---- what the areas offer one another, each defined by its owner ----
  virtual void CheckNewVersion() = 0;
  virtual bool isQLX3742() = 0;
  virtual void UIElementsEnable(bool enable) = 0;
  virtual void Write(const QString& command) = 0;

  // ---- shared state ----
  bool mStartup = false;
  // Raised while a synchronous reader of the Operate page waits for its reply: the receive
  // event leaves arriving text to it. Nothing else is held meanwhile.
  bool mReceiveHeld = false;
  bool m_MyYesWindowResponse = false;
  QString m_QLXdata;

protected:
  QMainWindow* m_self = nullptr;
  ControlRegistry* m_controls = nullptr;
};
