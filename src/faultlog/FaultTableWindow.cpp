// The fault-log viewer's window: its layout table, its opening over the main window, Close, and the list's copy commands.
#include "faultlog/FaultTableWindow.h"

#include <QCloseEvent>
#include <QCursor>
#include <QMenu>
#include <QShowEvent>
#include <vector>

#include "core/DialogParts.h"
#include "core/Window1Controls.h"
#include "faultlog/FaultLines.h"
#include "platform/Placement.h"
#include "platform/Waits.h"
#include "ui/FormKit.h"

namespace {

using ui::Event;
using ui::Kind;
using ui::on;
using W = FaultTableWindow;

constexpr QSize kContentSize(640, 385);
constexpr QSize kSmallest(64, 64);
constexpr QSize kLargest(32000, 32000);
// Whatever the table says, the window's buttons are this tall once it opens.
constexpr int kButtonHeight = 30;
constexpr int kStartDelayMs = 100;
constexpr int kListTextSize = 13;
constexpr int kBlack = 0x000000;
constexpr int kWhite = 0xFFFFFF;

std::vector<ControlRecord> records() {
  return {
      {.name = "PushButton1", .kind = Kind::PushButton, .box = {523, 354, 97, 20}, .text = "Close",
       .anchors = ui::AnchorRight | ui::AnchorBottom, .tabIndex = 4, .events = {on(Event::Action, &W::PushButton1_Action)}},
      {.name = "ProgressWheel1", .kind = Kind::ProgressWheel, .box = {304, 347, 32, 32}, .anchors = ui::kLeftTop,
       .tabIndex = 5},
      {.name = "Timer1", .kind = Kind::Timer,
       .properties = {{"Period", kStartDelayMs}, {"Mode", int(Timer::ModeOff)}},
       .events = {on(Event::Action, &W::Timer1_Action)}},
      // Qt's text area has no spell checking to switch on; the list is read-only anyway.
      {.name = "TextArea1", .kind = Kind::TextArea, .box = {20, 14, 600, 329}, .font = "Courier New",
       .textSize = kListTextSize, .anchors = ui::kAllEdges, .tabIndex = 6, .tabStop = false, .readOnly = true,
       .multiline = true, .border = true, .horizontalScrollBar = true, .verticalScrollBar = true,
       .acceptTabs = false, .hideSelection = true, .textColor = kBlack, .backColor = kWhite,
       .events = {on(Event::MouseDown, &W::TextArea1_MouseDown), on(Event::KeyDown, &W::TextArea1_KeyDown)}},
  };
}

}  // namespace

FaultTableWindow* FaultTableWindow::instance() { return sharedDialog<FaultTableWindow>(); }

FaultTableWindow* FaultTableWindow::existing() { return SharedInstance<FaultTableWindow>::existing(); }

FaultTableWindow::FaultTableWindow()
    : QDialog(&Window1Controls::instance()->self(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint) {
  publishUntilClosed(this);
  Layout();
  CreateControls();
}

FaultTableWindow::~FaultTableWindow() { SharedInstance<FaultTableWindow>::forget(this); }

void FaultTableWindow::Layout() {
  setWindowTitle(QStringLiteral("Fault Table (Newest Entry at Top)"));
  m_form = new Form(this, this, kContentSize);
  m_form->setWindowHandlers({
      .open = [this] { Event_Open(); },
      // A running read still writes into this window: the close waits until it has stopped.
      .cancelClose = [this](bool) {
        if (!m_loadingFaultEntries) return false;
        m_CloseRequest = true;
        return true;
      },
      .close = {},
  });
  m_form->setContentSize(kContentSize);
  setMinimumSize(kSmallest);
  setMaximumSize(kLargest);
}

void FaultTableWindow::CreateControls() {
  _CreateControls0();
  m_form->applyTabOrder();
}

void FaultTableWindow::_CreateControls0() {
  m_form->build(records(), this);
  // The list is only read: no focus frame around it (Fusion draws none; styles that would, don't).
  TextArea1()->setAttribute(Qt::WA_MacShowFocusRect, false);
}

ControlRegistry& FaultTableWindow::controls() { return m_form->registry(); }

PushButton* FaultTableWindow::PushButton1() { return controls().get<PushButton>(QStringLiteral("PushButton1")); }
ProgressWheel* FaultTableWindow::ProgressWheel1() {
  return controls().get<ProgressWheel>(QStringLiteral("ProgressWheel1"));
}
Timer* FaultTableWindow::Timer1() { return controls().get<Timer>(QStringLiteral("Timer1")); }
TextArea* FaultTableWindow::TextArea1() { return controls().get<TextArea>(QStringLiteral("TextArea1")); }

void FaultTableWindow::PushButton1_Action(PushButton*) {
  if (m_loadingFaultEntries) {
    m_CloseRequest = true;
    return;
  }
  close();
}

void FaultTableWindow::Timer1_Action(Timer*) {
  m_loadingFaultEntries = true;
  {
    BusyScope busy;
    Begin();
  }
  m_loadingFaultEntries = false;
  if (m_CloseRequest) close();
}

bool FaultTableWindow::TextArea1_MouseDown(TextArea* sender, int, int) {
  if (!ui::isContextualClick()) return false;
  QMenu menu(sender);
  QAction* copy = menu.addAction(QStringLiteral("Copy"));
  copy->setEnabled(sender->selLength() > 0);
  QAction* selectAll = menu.addAction(QStringLiteral("Select All"));
  QAction* chosen = menu.exec(QCursor::pos());
  if (chosen == copy) sender->copy();
  else if (chosen == selectAll) sender->selectAll();
  return true;
}

bool FaultTableWindow::TextArea1_KeyDown(TextArea* sender, const QString& key) {
  if (!ui::menuShortcutKeyDown()) return false;
  if (key.compare(QLatin1String("a"), Qt::CaseInsensitive) == 0) sender->selectAll();
  else if (key.compare(QLatin1String("c"), Qt::CaseInsensitive) == 0) sender->copy();
  return false;
}

void FaultTableWindow::Event_Open() {
  for (PushButton* button : controls().all<PushButton>()) button->setHeight(kButtonHeight);
  placeOverMainWindow(this, placedUnderTitle);
  faultEntry = aFaultEntry{};
  Timer1()->setMode(Timer::ModeSingle);
}

bool FaultTableWindow::ParseFaultEntry(const QString& data) {
  faultEntry = decodeFaultEntry(data);
  return true;
}

void FaultTableWindow::AddLine(quint16 index) {
  TextArea1()->appendText(FaultLines::lineFor(index, faultEntry) + u'\n');
}

void FaultTableWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The toolkit has put the window over its parent by now; the open handler moves it on.
  if (!event->spontaneous()) m_form->open();
}

void FaultTableWindow::closeEvent(QCloseEvent* event) {
  m_form->handleClose(event);
  // Ends the modal show; the window is then forgotten and deleted outside any nested loop.
  if (event->isAccepted()) QDialog::reject();
}

void FaultTableWindow::reject() { PushButton1_Action(PushButton1()); }
