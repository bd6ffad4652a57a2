// The progress window of the configuration save and restore, built from its control table.
#include "config/ProgressWin.h"
#include "platform/Placement.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <vector>

#include "core/DialogParts.h"
#include "core/Window1Controls.h"
#include "ui/FormKit.h"

namespace {

using ui::Event;
using ui::Kind;
using ui::on;
using W = ProgressWin;

constexpr QSize kContentSize(300, 115);
constexpr int kButtonHeight = 25;  // every push button, once the window opens
constexpr int kRaise = 50;         // above the main window's middle
constexpr int kBlack = 0x000000;

std::vector<ControlRecord> records() {
  return {
      {.name = "StaticText1", .kind = Kind::Label, .box = {20, 20, 274, 20}, .tabIndex = 1, .alignment = 1,
       .textColor = kBlack, .events = {on(Event::Open, &W::StaticText1_Open)}},
      {.name = "ProgressBar1", .kind = Kind::ProgressBar, .box = {20, 52, 260, 20}, .tabIndex = 0},
      {.name = "CancelButton", .kind = Kind::PushButton, .box = {200, 84, 80, 20}, .text = "Cancel", .tabIndex = 2,
       .tabStop = false, .events = {on(Event::Action, &W::CancelButton_Action)}},
  };
}

}  // namespace

ProgressWin* ProgressWin::instance() {
  ProgressWin* window = sharedDialog<ProgressWin>();
  if (window && !window->isVisible()) window->showOverMain();
  return window;
}

ProgressWin* ProgressWin::existing() { return SharedInstance<ProgressWin>::existing(); }

ProgressWin::ProgressWin()
    : QDialog(Window1Controls::existingWindow(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setWindowTitle(QString());
  m_form = new Form(this, this, kContentSize);
  // Its caption is drawn black: the window keeps the light look under a dark desktop theme.
  ui::keepLightLook(this);
  m_form->setWindowHandlers({.open = [this] { Event_Open(); }, .cancelClose = {}, .close = {}});
  m_form->setContentSize(kContentSize);
  m_form->build(records(), this);
  m_form->applyTabOrder();
  setFixedSize(kContentSize);
  ProgressBar1()->setBarMaximum(100);
  ProgressBar1()->setBarValue(0);
  publishUntilClosed(this);
}

ProgressWin::~ProgressWin() { SharedInstance<ProgressWin>::forget(this); }

ProgressBar* ProgressWin::ProgressBar1() { return m_form->registry().get<ProgressBar>("ProgressBar1"); }
Label* ProgressWin::StaticText1() { return m_form->registry().get<Label>("StaticText1"); }
PushButton* ProgressWin::CancelButton() { return m_form->registry().get<PushButton>("CancelButton"); }

void ProgressWin::placeOverMainWindow() {
  if (Window1Controls* main = Window1Controls::existing()) placeOver(main->contentGeometry());
}

bool ProgressWin::cancelRequested() {
  ProgressWin* window = existing();
  return window && window->m_CancelRequested;
}

void ProgressWin::placeOver(const QRect& main) {
  const double left = main.left() + (main.width() - width()) / 2.0;
  const double top = main.top() + (main.height() - height()) / 2.0 - kRaise;
  move(keptOnScreenOf(QRect(QPoint(int(left), int(top)), size()), main).topLeft());
}

void ProgressWin::showOverMain() { show(); }

void ProgressWin::repaintNow() {
  // The bar paints itself at once whenever a new value changes its look (the toolkit's own
  // rule), and the events that run between the exchanges paint whatever else changed: painting
  // unchanged windows again for every step would only cost each exchange its time.
  update();
}

void ProgressWin::closeWindow() {
  m_closing = true;
  QDialog::done(QDialog::Rejected);
}

void ProgressWin::StaticText1_Open(Label* sender) { sender->setAlignment(Qt::AlignLeft | Qt::AlignVCenter); }

void ProgressWin::CancelButton_Action(PushButton*) { m_CancelRequested = true; }

void ProgressWin::Event_Open() { setPushButtonHeights(this, kButtonHeight); }

void ProgressWin::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) m_form->open();
}

void ProgressWin::closeEvent(QCloseEvent* event) {
  if (m_closing) {
    event->accept();
    return;
  }
  event->ignore();
}

void ProgressWin::reject() {
  if (m_closing) QDialog::reject();
}
