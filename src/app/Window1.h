// The program's one main window: the shell's core (the window, its menus, the shell's own handlers), assembled
// with each area's part (link/LinkWindowPart.h, firmware/FirmwareWindowPart.h, panel/OperateWindowPart.h,
// tester/TesterWindowPart.h) over the shared core of controls (core/Window1Controls.h).
#pragma once

#include <QMainWindow>
#include <QRect>
#include <QString>
#include <QStringList>

#include "firmware/FirmwareWindowPart.h"
#include "link/LinkWindowPart.h"
#include "panel/OperateWindowPart.h"
#include "tester/TesterWindowPart.h"

class QAction;
class QCloseEvent;
class QKeyEvent;
// The control kinds and the link are declared by the shared core (core/Window1Controls.h).
class Form;

class Window1 : public QMainWindow,
                public LinkWindowPart,
                public FirmwareWindowPart,
                public OperateWindowPart,
                public TesterWindowPart {
  Q_OBJECT
public:
  // The shared-instance accessor: creates and opens the window on first use.
  static Window1* instance();

  Window1();
  ~Window1() override;

  // The window's place and size as the program speaks of them: its content area below the
  // menu bar, in screen coordinates (the geometry preferences hold these values).
  QRect contentGeometry() const override;
  void setContentGeometry(const QRect& rect);

  // True while the window's open event runs, that is while the program starts.
  bool isOpening() const { return m_opening; }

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

  // ---- the shell's control event handlers ----
  void TabPanel1_Change(TabPanel* sender);
  void StatusField_TextChange(TextArea* sender);
  bool StatusField_MouseDown(TextArea* sender, int x, int y);
  bool StatusField_KeyDown(TextArea* sender, const QString& key);
  void StatusField_Open(TextArea* sender);
  void SaveConfig_Action(PushButton* sender);
  void RestoreConfig_Action(PushButton* sender);
  void DisplayFaultTable_Action(PushButton* sender);
  void SetDateTimeButton_Action(PushButton* sender);
  void ResetConfigButton_Action(PushButton* sender);
  void ATUMemoryEraseButton_Action(PushButton* sender);
  void EditConfigButton_Action(PushButton* sender);
  void KillTimer_Action(Timer* sender);
  // Receive events, routed by the page shown
  void Serial1_DataAvailable(QSerialPort* sender);
  void NetworkSocket_DataAvailable(QTcpSocket* sender);
  void NetworkSocket_Connected(QTcpSocket* sender);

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
  void GetOSVersion();
  void EnableControls(bool enable);
  void SetStatus();
  void SetAdvancedControls(bool show);
  void UIElementsEnable(bool enable) override;
  void Write(const QString& command) override;

  // ---- properties ----
  bool m_Agree = false;

protected:
  // Runs the cancel-close handler, then the controls' Close handlers and Event_Close.
  void closeEvent(QCloseEvent* event) override;
  // A key no control consumed reaches the window's Event_KeyDown.
  void keyPressEvent(QKeyEvent* event) override;
  // Takes the application's quit request while an operation runs (see Shutdown.cpp).
  bool eventFilter(QObject* watched, QEvent* event) override;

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
  bool m_opening = false;
  bool m_hiddenByOpen = false;  // the open event hid the window (terms declined): it stays hidden
  bool m_closePending = false;  // a refused close request waits for the running operation
};
