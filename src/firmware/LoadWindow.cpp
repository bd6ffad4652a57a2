// The firmware load window: built from its control table, opened modally by the send action, running the load from its timer.
#include "firmware/LoadWindow.h"

#include <QCloseEvent>
#include <QCursor>
#include <QShowEvent>
#include <vector>

#include "core/App.h"
#include "core/DialogParts.h"
#include "core/Globals.h"
#include "core/StatusLog.h"
#include "firmware/FirmwareState.h"
#include "firmware/FirmwareWindowPart.h"
#include "firmware/MCULoader.h"
#include "firmware/VersionedFilename.h"
#include "platform/Placement.h"
#include "platform/Waits.h"
#include "ui/FormKit.h"

namespace {

using ui::Event;
using ui::Kind;
using ui::on;
using W = LoadWindow;

constexpr QSize kContentSize(500, 317);
// The window opens this far below where the toolkit first puts it.
constexpr int kOpenDrop = 40;
constexpr int kStartDelayMs = 25;
// A bar that a load has ended shows full.
constexpr int kFullBar = 100;
constexpr int kWhite = 0xFFFFFF;
constexpr int kBlack = 0x000000;

std::vector<ControlRecord> records() {
  return {
      {.name = "GroupBox1", .kind = Kind::GroupBox, .box = {12, 14, 476, 242}, .anchors = ui::kLeftTop},
      {.name = "ActivityLog", .kind = Kind::TextArea, .parent = "GroupBox1", .box = {20, 23, 460, 225},
       .anchors = ui::kLeftTop, .tabIndex = 0, .readOnly = true, .multiline = true, .border = true,
       .horizontalScrollBar = true, .verticalScrollBar = true, .acceptTabs = false, .hideSelection = true,
       .textColor = kBlack, .backColor = kWhite,
       .events = {on(Event::KeyDown, &W::ActivityLog_KeyDown), on(Event::MouseDown, &W::ActivityLog_MouseDown),
                  on(Event::TextChange, &W::ActivityLog_TextChange)}},
      {.name = "ProgressBar1", .kind = Kind::ProgressBar, .box = {12, 275, 360, 20}, .anchors = ui::kLeftTop,
       .tabIndex = 1},
      {.name = "CloseIt", .kind = Kind::PushButton, .box = {398, 272, 90, 20}, .text = "Close",
       .anchors = ui::kLeftTop, .tabIndex = 2, .events = {on(Event::Action, &W::CloseIt_Action)}},
      {.name = "Timer1", .kind = Kind::Timer,
       .properties = {{"Period", kStartDelayMs}, {"Mode", int(Timer::ModeOff)}},
       .events = {on(Event::Action, &W::Timer1_Action)}},
  };
}

// Where the status channel finds the load log: in the open load window, if there is one.
QPlainTextEdit* openLoadLog() {
  LoadWindow* window = LoadWindow::existing();
  return window ? window->ActivityLog() : nullptr;
}

}  // namespace

LoadWindow* LoadWindow::instance() { return sharedDialog<LoadWindow>(); }

LoadWindow* LoadWindow::existing() { return SharedInstance<LoadWindow>::existing(); }

LoadWindow::LoadWindow()
    : QDialog(&Window1Controls::instance()->self(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowCloseButtonHint) {
  setWindowTitle(QStringLiteral("Loading QLX3742 Firmware"));
  m_form = new Form(this, this, kContentSize);
  m_form->setWindowHandlers({
      .open = [this] { Event_Open(); },
      // A running load keeps addressing this window; it may close only once the load is over.
      .cancelClose = [this](bool) { return m_loading; },
      .close = [this] { Event_Close(); },
  });
  m_form->setContentSize(kContentSize);
  m_form->build(records(), this);
  m_form->applyTabOrder();
  setFixedSize(kContentSize);
  StatusLog::setLoadLogSource(openLoadLog);
  publishUntilClosed(this);
}

LoadWindow::~LoadWindow() {
  SharedInstance<LoadWindow>::forget(this);
  // However the window went, no load window is open any more.
  if (m_opened) Globals::m_loadingfirmware = false;
}

GroupBox* LoadWindow::GroupBox1() { return m_form->registry().get<GroupBox>("GroupBox1"); }
TextArea* LoadWindow::ActivityLog() { return m_form->registry().get<TextArea>("ActivityLog"); }
ProgressBar* LoadWindow::ProgressBar1() { return m_form->registry().get<ProgressBar>("ProgressBar1"); }
PushButton* LoadWindow::CloseIt() { return m_form->registry().get<PushButton>("CloseIt"); }
Timer* LoadWindow::Timer1() { return m_form->registry().get<Timer>("Timer1"); }

void LoadWindow::SetActivityLog(const QString& text) {
  TextArea* log = ActivityLog();
  log->appendText(text);
  StatusLog::scrollToEnd(log);
  log->repaint();
  runEventsOnce();
}

void LoadWindow::BeginLoad() {
  CloseIt()->setEnabled(false);
  VersionedFilename::m_strpath = VersionedFilename::m_mstrPath;
  ProgressBar1()->setBarValue(0);
  bool ok = false;
  {
    BusyScope busy;
    m_loading = true;
    ok = MCULoader::Load();
    m_loading = false;
  }
  if (ok && !(Globals::m_loadingfirmware && Globals::m_Verbose)) {
    close();
    return;
  }
  if (!ok) Globals::SetStatusText(QStringLiteral("QLX3742 firmware load failed"), false);
  ProgressBar1()->setBarMaximum(kFullBar);
  ProgressBar1()->setBarValue(kFullBar);
  Globals::SetStatusText(QStringLiteral("Click \"Close\" to close this window"), true);
  CloseIt()->setEnabled(true);
}

bool LoadWindow::ActivityLog_KeyDown(TextArea* sender, const QString& key) {
  if (ui::menuShortcutKeyDown() && sender->selLength() > 0) StatusLog::shortcutKey(sender, key);
  return false;
}

bool LoadWindow::ActivityLog_MouseDown(TextArea* sender, int, int) {
  if (!ui::isContextualClick()) return false;
  StatusLog::runContextMenu(sender, QCursor::pos());
  return true;
}

void LoadWindow::ActivityLog_TextChange(TextArea* sender) { sender->setSelStart(sender->textLength()); }

void LoadWindow::Timer1_Action(Timer*) { BeginLoad(); }

void LoadWindow::CloseIt_Action(PushButton*) { close(); }

void LoadWindow::Event_Open() {
  const QRect placed = geometry();
  const QRect main = Window1Controls::instance()->contentGeometry();
  const int left = centredOn(main, size()).x();
  setGeometry(keptOnScreenOf(QRect(QPoint(left, placed.top() + kOpenDrop), size()), main));
  m_opened = true;
  Globals::m_loadingfirmware = true;
  Globals::SetStatusText(QStringLiteral("Brantoke QLX3742 Utility for Linux Revision ") + App::ShortVersion(), false);
  repaint();
  Timer1()->setMode(Timer::ModeSingle);
}

void LoadWindow::Event_Close() { Globals::m_loadingfirmware = false; }

void LoadWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The toolkit has placed the window over its parent by now; the open handler moves it on.
  if (!event->spontaneous()) m_form->open();
}

void LoadWindow::closeEvent(QCloseEvent* event) {
  m_form->handleClose(event);
  // Ends the modal show; the window is then forgotten and deleted outside any nested loop.
  if (event->isAccepted()) QDialog::reject();
}

void LoadWindow::reject() { close(); }
