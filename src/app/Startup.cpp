// The program's start: the main window's open event, and the timer that ends a start without its Help folder.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSerialPort>

#include "app/LicenseAgreement.h"
#include "app/ShellSettings.h"
#include "app/Window1.h"
#include "config/ConfigState.h"
#include "core/App.h"
#include "core/EasyPrefs.h"
#include "core/Globals.h"
#include "firmware/FirmwareState.h"
#include "link/DataIO.h"
#include "link/LinkState.h"
#include "panel/Operate.h"
#include "platform/ModalMessage.h"
#include "platform/Placement.h"
#include "platform/SerialPorts.h"
#include "ui/FormKit.h"

namespace {

constexpr int kButtonHeight = 25;
constexpr int kEarlyLabelTextSize = 12;  // until the link is set up
constexpr int kButtonTextSize = 12;
constexpr int kLabelTextSize = 11;
constexpr int kOffScreenTop = 10000;  // far below any screen while the missing-help message waits

constexpr char kTermsFile[] = "License.rtf";
constexpr char kDataFolder[] = "Brantoke";
constexpr char kFirmwareFolder[] = "QLX3742_Firmware";
constexpr char kConfigurationFolder[] = "QLX3742_Configuration";

// The folder name inside parent, created when missing (a failure is not reported here: the
// firmware-file check finds an unusable folder). Its absolute path, ending with "/".
QString dataFolder(const QDir& parent, const QString& name) {
  if (!parent.exists(name)) parent.mkdir(name);
  return parent.absoluteFilePath(name) + u'/';
}

bool helpFolderHoldsTerms() {
  return !Globals::appHelpFolder.isEmpty() &&
         QFileInfo::exists(QDir(Globals::appHelpFolder).filePath(QLatin1String(kTermsFile)));
}

}  // namespace

void Window1::Event_Open() {
  QApplication::setQuitOnLastWindowClosed(true);
  mStartup = true;
  setWindowTitle(QStringLiteral("Brantoke QLX3742 Utility Revision ") + App::ShortVersion());
  for (PushButton* button : controls().all<PushButton>()) button->setHeight(kButtonHeight);
  for (Label* label : controls().all<Label>()) label->setTextSize(kEarlyLabelTextSize);

  if (!helpFolderHoldsTerms()) {
    // Nothing is read or written on this road; KillTimer tells the user and ends the program.
    setContentTop(kOffScreenTop);
    KillTimer()->setMode(Timer::ModeSingle);
    return;
  }

  EasyPrefs::InitPrefFile(QLatin1String(Settings::kPrefFileName));
  Settings::readStartupSettings(*this);
  // The saved page is chosen at the end; until then the page shown is the one recorded.
  const int savedPage = int(Globals::m_TabPanel);
  Globals::m_TabPanel = TabPanel1()->value();
  ViewTraceMenu()->setChecked(Globals::m_Verbose);
  NetworkCB()->setValue(Globals::m_Networked);
  IPField()->setText(Globals::m_IP);
  PortNumField()->setText(QString::number(Globals::m_PortNum));
  ViewAdvancedMode()->setChecked(Globals::m_AdvancedMode);
  SetAdvancedControls(Globals::m_AdvancedMode);
  for (int i = 0; i < Settings::kMacroCount; ++i) CommandMacroButton(i)->setText(mCommandMacroButtonText.value(i));

  const QRect current = contentGeometry();
  // A place saved on a screen that has gone since (a laptop undocked from its monitor) would
  // open the window where nobody can reach it, nor its menu to set it back.
  const int menuStrip = current.top() - geometry().top();
  const QRect saved = reachableMainWindowPlace(Settings::readWindowGeometry(current), menuStrip, screenAreas());
  // Set only when it differs, so that a first start keeps the place the desktop gives it.
  if (saved != current) setContentGeometry(saved);
  const int savedTop = saved.top();

  if (Settings::readFirst() == 0) {
    m_hiddenByOpen = true;
    hide();
    LicenseAgreement::runModal();
    if (!m_Agree) {
      mStartup = false;
      setContentTop(savedTop);
      App::Quit(0);
      return;
    }
    m_hiddenByOpen = false;
    show();
    setContentTop(savedTop);
  }

  createDataFolders();
  // Shown as it is: on Linux ":" is part of a name, and a field showing another folder would be
  // applied as that folder once edited.
  FolderPath()->setText(Globals::m_FolderPath);
  Globals::SetStatusText(QStringLiteral("Brantoke QLX3742 Utility for Linux Revision ") + App::ShortVersion(), false);
  Operate::fillRelayTables();
  openLinkAtStartup();

  for (PushButton* button : controls().all<PushButton>()) {
    button->setHeight(kButtonHeight);
    button->setTextSize(kButtonTextSize);
  }
  for (Label* label : controls().all<Label>()) label->setTextSize(kLabelTextSize);

  if (!Globals::m_Networked) SerialPortMenu()->setListIndex(int(m_Port));
  Checklocalfiles();
  if (m_Port >= 0) {
    CheckQLX3742Version();
    CheckNewVersion();
    TabPanel1()->setValue(savedPage);
  } else {
    TabPanel1()->setValue(0);
  }
  mStartup = false;
  setContentTop(savedTop);
}

void Window1::KillTimer_Action(Timer*) {
  showModalMessage(QStringLiteral("ERROR: The HELP folder must be in the\nsame location as the QLX3742 Utility app."));
  App::Quit(0);
}

void Window1::setContentTop(int top) {
  QRect rect = contentGeometry();
  if (rect.top() == top) return;
  rect.moveTop(top);
  setContentGeometry(rect);
}

void Window1::createDataFolders() {
  const QString home = QDir::homePath();
  if (home.isEmpty() || !QFileInfo(home).isDir()) return;
  const QDir homeFolder(home);
  if (!homeFolder.exists(QLatin1String(kDataFolder))) homeFolder.mkdir(QLatin1String(kDataFolder));
  const QDir dataFolderRoot(homeFolder.absoluteFilePath(QLatin1String(kDataFolder)));
  const QString firmware = dataFolder(dataFolderRoot, QLatin1String(kFirmwareFolder));
  if (Globals::m_FolderPath.isEmpty()) Globals::m_FolderPath = firmware;
  const QString configuration = dataFolder(dataFolderRoot, QLatin1String(kConfigurationFolder));
  if (Globals::m_ConfigFolderPath.isEmpty()) Globals::m_ConfigFolderPath = configuration;
}

void Window1::openLinkAtStartup() {
  const QStringList ports = serialPortNames();
  DataIO* link = DataIO1();
  link->RequestToSend = false;
  for (int i = 0; i < ports.size(); ++i) {
    SerialPortMenu()->addRow(ports[i], ports[i]);
    if (ports[i].compare(m_portName, Qt::CaseInsensitive) == 0) m_Port = i;
  }
  if (Globals::m_Networked) {
    // The network link needs no serial port: it is tried whatever the port list holds, and
    // a known port index then only says that the link did not fail.
    if (m_Port < 0) m_Port = 0;
    PortField()->setText(Globals::m_PortField);
    PortCheck()->setValue(Globals::m_PortCheck);
    if (!link->Open()) m_Port = -1;  // the link has told the user why
    return;
  }
  if (m_Port < 0) return;
  if (ports[m_Port].compare(QLatin1String("modem"), Qt::CaseInsensitive) == 0) return;
  PortField()->setText(Globals::m_PortField);
  PortCheck()->setValue(Globals::m_PortCheck);
  link->SerialPort = Globals::m_PortCheck ? Globals::m_PortField : ports[m_Port];
  if (!link->Open()) {
    // The box says only that it failed; the log keeps which device and the system's reason.
    Globals::SetStatusText(QStringLiteral("Unable to open serial port ") + link->SerialPort + QStringLiteral(": ") +
                               Serial1()->errorString(),
                           false);
    QApplication::beep();
    showModalMessage(QStringLiteral("Error opening serial port"));
  }
}
