// The program's one main window: owns every control of the five pages, the link and the shared page flags.
#pragma once

#include <QMainWindow>
#include <QRect>
#include <QString>
#include <QStringList>

class QAction;
class QCloseEvent;
class QKeyEvent;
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
class Form;

class Window1 : public QMainWindow {
  Q_OBJECT
public:
  // The shared-instance accessor: creates and opens the window on first use.
  static Window1* instance();

  Window1();
  ~Window1() override;

  // The window's place and size as the program speaks of them: its content area below the
  // menu bar, in screen coordinates (the geometry preferences hold these values).
  QRect contentGeometry() const;
  void setContentGeometry(const QRect& rect);

  // True while the window's open event runs, that is while the program starts.
  bool isOpening() const { return m_opening; }

  // The control table, by name and by name and index.
  ControlRegistry& controls() { return *m_controls; }

  // ---- construction hooks ----
  void Layout();
  void CreateControls();
  void _CreateControls0();
  void _CreateControls1();
  void _CreateControls2();
  void _CreateControls3();
  void _CreateControls4();
  void _CreateControls5();
  void AddMenuHandlers();

  // ---- element classes of the control arrays ----
  class CommandMacroButtonElement;
  class OperateCBCapacitorElement;
  class OperateCBInductorElement;
  class OperateBandElement;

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

  // ---- menu-entry accessors ----
  QAction* FileMenu();
  QAction* FileQuit();
  QAction* ViewMenu();
  QAction* ViewAdvancedMode();
  QAction* ViewTraceMenu();
  QAction* ViewVerboseLogging();
  QAction* WindowMenu();
  QAction* WindowMinimize();
  QAction* WindowZoom();
  QAction* UntitledSeparator0();
  QAction* WindowSettodefaultposition();
  QAction* HelpMenu();
  QAction* HelpQLX3742UtilHelp();
  QAction* HelpReleaseNotes();
  QAction* HelpAboutQLX3742Util();
  QAction* UntitledSeparator();
  QAction* BrowserHelp();

  // ---- control event handlers ----
  // Application shell
  void TabPanel1_Change(TabPanel* sender);
  void StatusField_TextChange(TextArea* sender);
  bool StatusField_MouseDown(TextArea* sender, int x, int y);
  bool StatusField_KeyDown(TextArea* sender, const QString& key);
  void StatusField_Open(TextArea* sender);
  void SaveConfig_Action(PushButton* sender);
  void RestoreConfig_Action(PushButton* sender);
  void DisplayFaultTable_Action(PushButton* sender);
  void SetDateTimeButton_Action(PushButton* sender);
  void EditMacrosButton_Action(PushButton* sender);
  void ClearButton_Action(PushButton* sender);
  void ResetConfigButton_Action(PushButton* sender);
  void ATUMemoryEraseButton_Action(PushButton* sender);
  void EditConfigButton_Action(PushButton* sender);
  void KillTimer_Action(Timer* sender);
  // Device link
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
  void Serial1_DataAvailable(QSerialPort* sender);
  void NetworkSocket_DataAvailable(QTcpSocket* sender);
  void NetworkSocket_Connected(QTcpSocket* sender);
  // Firmware loader, firmware files and download
  bool FolderPath_KeyDown(TextField* sender, const QString& key);
  void DefaultButton_Action(PushButton* sender);
  void Browse_Action(PushButton* sender);
  void GetRevButton_Action(PushButton* sender);
  void CopyNewFilesButton_Action(PushButton* sender);
  void SendQLX3742Button_Action(PushButton* sender);
  void MyShell_Completed(Shell* sender);
  void MyShell_DataAvailable(Shell* sender);
  // Command tester and macros
  void StaticText19_Open(Label* sender);
  bool TesterTermField_MouseDown(TextArea* sender, int x, int y);
  bool TesterTermField_KeyDown(TextArea* sender, const QString& key);
  bool TesterField_KeyDown(TextField* sender, const QString& key);
  void TesterField_Open(TextField* sender);
  void CommandMacroButton_Action(PushButton* sender);
  // Remote front panel
  void OperateCBPower_Action(CheckBox* sender);
  void OperateStoreButton_Action(PushButton* sender);
  void OperateATUTuneButton_Action(PushButton* sender);
  void OperateATUBypassButton_Action(RadioButton* sender);
  void OperateCBTXSide_Action(CheckBox* sender);
  void OperateTFCapacitance_LostFocus(TextField* sender);
  void OperateTFCapacitance_GotFocus(TextField* sender);
  bool OperateTFCapacitance_KeyDown(TextField* sender, const QString& key);
  void OperateUDCapacitance_Up(UpDownArrows* sender);
  void OperateUDCapacitance_Down(UpDownArrows* sender);
  void OperateCBCapacitor_Action(CheckBox* sender);
  bool OperateTFInductance_KeyDown(TextField* sender, const QString& key);
  void OperateTFInductance_LostFocus(TextField* sender);
  void OperateTFInductance_GotFocus(TextField* sender);
  void OperateUDInductance_Down(UpDownArrows* sender);
  void OperateUDInductance_Up(UpDownArrows* sender);
  void OperateCBInductor_Action(CheckBox* sender);
  void OperateStandbyButton_Action(RadioButton* sender);
  void OperateButton_Action(RadioButton* sender);
  void OperateModeButton_Action(PushButton* sender);
  void OperatePF1Button_Action(PushButton* sender);
  void OperateResetButton_Action(PushButton* sender);
  void OperateInfoButton_Action(PushButton* sender);
  void OperateAntennaButton_Action(PushButton* sender);
  void OperatePF2Button_Action(PushButton* sender);
  void OperateATUModeButton_Action(PushButton* sender);
  void OperateATUInButton_Action(RadioButton* sender);
  void OperateStatusButton_Action(PushButton* sender);
  void OperateMenuButton_Action(PushButton* sender);
  void OperateEditButton_Action(PushButton* sender);
  void OperateUpButton_Action(PushButton* sender);
  void OperateDnButton_Action(PushButton* sender);
  void OperateDisplay_Open(TextArea* sender);
  void OperateBand_Action(RadioButton* sender);
  void OperatePollThread_Run(Thread* sender);
  void OperatePollTimer_Action(Timer* sender);

  // ---- window events ----
  void Event_Open();
  void Event_Close();
  bool Event_KeyDown(const QString& key);
  void Event_EnableMenuItems();
  bool Event_CancelClose(bool appQuitting);

  // ---- menu handlers ----
  bool _HelpAboutQLX3742Util_Action();
  bool _HelpReleaseNotes_Action();
  bool _HelpQLX3742UtilHelp_Action();
  bool _FileExit_Action();
  bool _EditCommandMacros_Action();
  bool _ViewTraceMenu_Action();
  bool _FileSaveAs_Action();
  bool _BrowserHelp_Action();
  bool _WindowMinimize_Action();
  bool _WindowZoom_Action();
  bool _WindowSettodefaultposition_Action();
  bool _ViewAdvancedMode_Action();
  bool _ViewVerboseLogging_Action();

  // ---- own methods ----
  void Checklocalfiles();
  bool CheckQLX3742Version();
  void GetRevisions();
  void CheckNewVersion();
  bool HasRequiredFiles();
  QString GetNewestVersion(const QString& prefix, const QStringList& names, qint64& position);
  void ProcessCommandMacro(qint64 index);
  void UpdateTimeStamp();
  void EnterHiddenCommandMode();
  void LeaveHiddenCommandMode();
  bool LoadMcu();
  void GetOSVersion();
  void EnableControls(bool enable);
  void SetStatus();
  void DoMacDownload();
  void DoDownLoad();
  bool cURLGetNewVersion(const QStringList& names, const QString& prefix, const QString& extension);
  void CheckFolderPath();
  void MyMsgBox(const QString& message);
  bool isQLX3742();
  void UIElementsEnable(bool enable);
  void Write(const QString& command);
  void SetAdvancedControls(bool show);
  void processQLXdata();

  // ---- properties ----
  QString hmcuVersion;
  qint64 m_Port = 0;
  bool m_Agree = false;
  QStringList CurlInfo;
  bool newMCUavailable = false;
  bool mStartup = false;
  QString utilVersion;
  QString m_uvstrPath;
  QStringList mCommandMacroButtonText;
  QStringList mCommandMacroCommandText;
  bool bPortFieldChange = false;
  qint64 m_editmode = 0;
  QString m_strResponse;
  qint64 m_ChoicePressed = 0;
  bool m_keypressed = false;
  bool m_controlpressed = false;
  qint64 m_lastkey = 0;
  bool mEditingMacros = false;
  bool bGettingDIR = false;
  bool bConnected = false;
  QString strFileName;
  bool m_MyYesWindowResponse = false;
  QString m_portName;
  bool m_fEditCapacitorHasFocus = false;
  bool m_fEditInductorHasFocus = false;
  QString m_QLXdata;
  bool m_CTS = true;
  bool m_threadRunning = false;
  qint64 m_batchCount = 0;

protected:
  // Runs the cancel-close handler, then the controls' Close handlers and Event_Close.
  void closeEvent(QCloseEvent* event) override;
  // A key no control consumed reaches the window's Event_KeyDown.
  void keyPressEvent(QKeyEvent* event) override;

private:
  // Moves the window so that its content area's top edge is at top; the rest stays.
  void setContentTop(int top);
  // Start-up steps that stand apart: the data folders and the serial port list with the link.
  void createDataFolders();
  void openLinkAtStartup();
  // Switches the poll timer off and lets a running poll pass end (about one second at most).
  void stopPolling();
  // Polls until no operation that runs events is in progress, then closes the window.
  void closeWhenIdle();

  Form* m_form = nullptr;
  ControlRegistry* m_controls = nullptr;
  bool m_opening = false;
  bool m_hiddenByOpen = false;  // the open event hid the window (terms declined): it stays hidden
  bool m_closePending = false;  // a refused close request waits for the running operation
};
