// The clock window: its layout table, the timer that reads and shows both clocks, and Ok, Apply, Cancel and Help.
#include "maintenance/SetTime.h"

#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QPainter>
#include <vector>

#include "core/DialogParts.h"
#include "core/Globals.h"
#include "core/HelpSettings.h"
#include "core/Pictures.h"
#include "core/Window1Controls.h"
#include "link/DataIO.h"
#include "maintenance/ClockText.h"
#include "maintenance/GetTimeThread.h"
#include "maintenance/MaintenanceState.h"
#include "platform/ModalMessage.h"
#include "platform/Placement.h"
#include "platform/UniHelp.h"
#include "platform/Waits.h"
#include "ui/FormKit.h"

namespace {

using ui::Event;
using ui::Kind;
using ui::on;
using W = SetTime;
using Records = std::vector<ControlRecord>;

constexpr QSize kWindowSize(400, 265);
constexpr int kButtonHeight = 25;
constexpr int kTextSize = 12;
constexpr int kFirstTickMs = 50;
constexpr int kTickMs = 500;
// Apply waits at most this many times 10 ms for a tick in progress.
constexpr int kApplyWaits = 101;
constexpr int kWaitMs = 10;
constexpr char kHelpPage[] = "Configuration.htm";
const QString kNotAnswered = QStringLiteral("QLX3742 did not answer: its clock may not be set.");

constexpr int kBlack = 0x000000;
constexpr int kWhite = 0xFFFFFF;
constexpr int kRed = 0xFF0000;
constexpr int kGreen = 0x008000;

ControlRecord pushButton(const char* name, int left, const char* caption, int tabIndex, bool enabled,
                         void (W::*action)(PushButton*)) {
  return {.name = name, .kind = Kind::PushButton, .box = {left, 235, 60, 20}, .text = caption, .enabled = enabled,
          .anchors = ui::kLeftTop, .tabIndex = tabIndex, .events = {on(Event::Action, action)}};
}

// A label of the white rectangle: size 12, one line, in its colour.
ControlRecord rectangleLabel(const char* name, ui::Box box, const char* text, int tabIndex, int color,
                             ui::Anchors anchors = ui::kNoAnchor) {
  return {.name = name, .kind = Kind::Label, .parent = "", .box = box, .text = text, .textSize = kTextSize,
          .anchors = anchors, .tabIndex = tabIndex, .textColor = color};
}

ControlRecord radioButton(const char* name, ui::Box box, const char* caption, int tabIndex, bool selected,
                          void (W::*action)(RadioButton*)) {
  return {.name = name, .kind = Kind::RadioButton, .box = box, .text = caption, .textSize = kTextSize,
          .anchors = ui::kNoAnchor, .tabIndex = tabIndex, .value = selected ? 1 : 0,
          .events = {on(Event::Action, action)}};
}

// The controls that the white rectangle holds are the window's own, built after it so that
// they stand in front of it; their places are window coordinates either way.
Records records() {
  return {
      {.name = "Timer1", .kind = Kind::Timer,
       .properties = {{"Period", kFirstTickMs}, {"Mode", int(Timer::ModeOff)}},
       .events = {on(Event::Action, &W::Timer1_Action)}},
      pushButton("CancelButton", 182, "Cancel", 3, true, &W::CancelButton_Action),
      pushButton("ApplyButton", 254, "Apply", 4, false, &W::ApplyButton_Action),
      pushButton("HelpButton", 326, "Help", 5, true, &W::HelpButton_Action),
      {.name = "Rectangle1", .kind = Kind::Rectangle, .box = {16, 20, 370, 209}, .anchors = ui::kNoAnchor,
       .tabIndex = 6, .fillColor = kWhite, .borderColor = kBlack, .borderWidth = 1},
      rectangleLabel("Label1", {37, 192, 326, 20}, "Click OK or Apply to Set QLX3742 Date and Time", 0, kBlack,
                     ui::kLeftTop),
      {.name = "Canvas1", .kind = Kind::Canvas, .box = {326, 29, 51, 52}, .anchors = ui::kNoAnchor, .tabIndex = 1,
       .tabStop = false, .transparent = true,
       .create = [](int) -> QObject* {
         auto* canvas = new W::ClockCanvas;
         canvas->setBackdrop(clock48());
         return canvas;
       }},
      rectangleLabel("QLXTime", {227, 123, 140, 20}, "MM/DD/YY HH:MM:SS", 2, kRed),
      rectangleLabel("PCTime", {227, 93, 140, 20}, "", 3, kGreen),
      rectangleLabel("StaticText4", {37, 123, 171, 20}, "QLX3742 Date and Time:", 4, kBlack),
      rectangleLabel("StaticText3", {37, 93, 116, 20}, "PC Date and Time:", 5, kBlack),
      radioButton("LocalButton", {133, 37, 80, 20}, "Local", 1, false, &W::LocalButton_Action),
      radioButton("UTCButton", {37, 37, 61, 20}, "UTC", 0, true, &W::UTCButton_Action),
      pushButton("OKButton", 110, "Ok", 2, false, &W::OKButton_Action),
      {.name = "GetTimeThread1", .kind = Kind::Object, .properties = {{"Priority", 5}, {"StackSize", 0}},
       .create = [](int) -> QObject* { return new GetTimeThread; }},
  };
}

}  // namespace

const QPixmap& clock48() {
  static QPixmap held;
  if (held.isNull()) held = programPicture(QStringLiteral("clock-48.png"));
  return held;
}

void SetTime::ClockCanvas::setBackdrop(const QPixmap& picture) {
  m_backdrop = picture;
  update();
}

void SetTime::ClockCanvas::paintEvent(QPaintEvent*) {
  if (m_backdrop.isNull()) return;
  QPainter painter(this);
  painter.drawPixmap(0, 0, m_backdrop);
}

SetTime* SetTime::instance() {
  if (SetTime* open = SharedInstance<SetTime>::existing()) return open;
  SetTime* window = SharedInstance<SetTime>::get();
  window->m_form->open();
  return window;
}

SetTime::SetTime()
    : QDialog(&Window1Controls::instance()->self(), Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowCloseButtonHint) {
  publishUntilClosed(this);
  setModal(true);
  Layout();
  CreateControls();
}

SetTime::~SetTime() { SharedInstance<SetTime>::forget(this); }

void SetTime::Layout() {
  // The only menu bar is the main window's: this window never carries one.
  setWindowTitle(QStringLiteral("Set QLX3742 Date and Time"));
  m_form = new Form(this, this, kWindowSize);
  // Its panel is white and its texts are black, and the radio buttons stand on that panel: the
  // window keeps the light look under a dark desktop theme.
  ui::keepLightLook(this);
  m_form->setWindowHandlers({.open = [this] { Event_Open(); },
                             .cancelClose =
                                 [this](bool) {
                                   // Ok or Apply waiting ends first; the window closes then.
                                   if (m_sending) m_closeRequested = true;
                                   return m_sending;
                                 },
                             .close = [this] { Event_Close(); }});
  m_form->setContentSize(kWindowSize);
  setFixedSize(kWindowSize);
}

void SetTime::CreateControls() {
  m_form->build(records(), this);
  m_form->applyTabOrder();
  // The buttons under the rectangle come first, then the rectangle's radio buttons.
  QWidget::setTabOrder(OKButton(), CancelButton());
  QWidget::setTabOrder(CancelButton(), ApplyButton());
  QWidget::setTabOrder(ApplyButton(), HelpButton());
  QWidget::setTabOrder(HelpButton(), UTCButton());
  QWidget::setTabOrder(UTCButton(), LocalButton());
}

ControlRegistry& SetTime::controls() { return m_form->registry(); }

Timer* SetTime::Timer1() { return controls().get<Timer>(QStringLiteral("Timer1")); }
PushButton* SetTime::CancelButton() { return controls().get<PushButton>(QStringLiteral("CancelButton")); }
PushButton* SetTime::ApplyButton() { return controls().get<PushButton>(QStringLiteral("ApplyButton")); }
PushButton* SetTime::HelpButton() { return controls().get<PushButton>(QStringLiteral("HelpButton")); }
Rectangle* SetTime::Rectangle1() { return controls().get<Rectangle>(QStringLiteral("Rectangle1")); }
Label* SetTime::Label1() { return controls().get<Label>(QStringLiteral("Label1")); }
Canvas* SetTime::Canvas1() { return controls().get<Canvas>(QStringLiteral("Canvas1")); }
Label* SetTime::QLXTime() { return controls().get<Label>(QStringLiteral("QLXTime")); }
Label* SetTime::PCTime() { return controls().get<Label>(QStringLiteral("PCTime")); }
Label* SetTime::StaticText4() { return controls().get<Label>(QStringLiteral("StaticText4")); }
Label* SetTime::StaticText3() { return controls().get<Label>(QStringLiteral("StaticText3")); }
RadioButton* SetTime::LocalButton() { return controls().get<RadioButton>(QStringLiteral("LocalButton")); }
RadioButton* SetTime::UTCButton() { return controls().get<RadioButton>(QStringLiteral("UTCButton")); }
PushButton* SetTime::OKButton() { return controls().get<PushButton>(QStringLiteral("OKButton")); }
GetTimeThread* SetTime::GetTimeThread1() { return controls().get<GetTimeThread>(QStringLiteral("GetTimeThread1")); }

void SetTime::Timer1_Action(Timer* timer) {
  TimerActive = true;
  if (timer->period() == kFirstTickMs) timer->setPeriod(kTickMs);
  // The read begins once this handler has returned, so the lines below show the one before.
  if (!GetTimeThread1()->isRunning()) GetTimeThread1()->start();
  if (!OKButton()->isEnabled() && !Globals::m_QLXTime.isEmpty()) {
    OKButton()->setEnabled(true);
    ApplyButton()->setEnabled(true);
  }
  QLXTime()->setText(Globals::m_QLXTime);
  PCTime()->setText(timeString());
  TimerActive = false;
}

void SetTime::CancelButton_Action(PushButton*) {
  Timer1()->setMode(Timer::ModeOff);
  close();
}

void SetTime::ApplyButton_Action(PushButton*) {
  if (m_sending) return;
  m_sending = true;
  ApplyButton()->setEnabled(false);
  Timer1()->setMode(Timer::ModeOff);
  for (int wait = 0; wait < kApplyWaits; ++wait) {
    if (!TimerActive) {
      SetQLXTime();
      warnIfNotAnswered();
      break;
    }
    runEventsFor(kWaitMs);
  }
  Timer1()->setPeriod(kTickMs);
  Timer1()->setMode(Timer::ModeMultiple);
  ApplyButton()->setEnabled(true);
  m_sending = false;
  if (m_closeRequested) close();
}

void SetTime::HelpButton_Action(PushButton*) {
  UniHelpEngine* engine = programHelpEngine();
  engine->Run(QDir(engine->HelpFolder).filePath(QLatin1String(kHelpPage)));
}

void SetTime::LocalButton_Action(RadioButton*) {
  m_UTC = false;
  PCTime()->setText(timeString());
}

void SetTime::UTCButton_Action(RadioButton*) {
  m_UTC = true;
  PCTime()->setText(timeString());
}

void SetTime::OKButton_Action(PushButton*) {
  if (m_sending) return;
  m_sending = true;
  OKButton()->setEnabled(false);
  Timer1()->setMode(Timer::ModeOff);
  // A read in progress is waited out rather than given up on: it ends by itself within its
  // 101 looks, and with the timer off no other begins. The set command then meets no read.
  while (TimerActive || GetTimeThread1()->isRunning()) runEventsFor(kWaitMs);
  SetQLXTime();
  warnIfNotAnswered();
  m_sending = false;
  close();
}

void SetTime::Event_Close() {
  GetTimeThread1()->kill();
  // The window object outlives its closing by a moment; no tick may start a read meanwhile.
  Timer1()->setMode(Timer::ModeOff);
}

void SetTime::Event_Open() {
  for (PushButton* pushButton : controls().all<PushButton>()) pushButton->setHeight(kButtonHeight);
  placeOverMainWindow(this, placedUnderTitle);
  m_UTC = true;
  Globals::m_QLXTime.clear();
  Timer1()->setMode(Timer::ModeMultiple);
  PCTime()->setText(timeString());
}

QString SetTime::timeString() {
  const ClockFields fields = clockFieldsOf(computerClock(), m_UTC);
  mYr = fields.year;
  mMo = fields.month;
  mDay = fields.day;
  mHr = fields.hour;
  mMin = fields.minute;
  mSec = fields.second;
  return clockDisplayText(fields);
}

void SetTime::SetQLXTime() {
  // No flush and no reply: what the amplifier answers waits for the next read's flush.
  Window1Controls::instance()->DataIO1()->Write(clockSetCommand({mYr, mMo, mDay, mHr, mMin, mSec}));
}

// The set command gets no reply of its own; an amplifier that did not answer the last read
// most likely did not take it either, and the dialog must not look as if it had.
void SetTime::warnIfNotAnswered() {
  if (!GetTimeThread1()->lastReadAnswered()) showModalMessage(kNotAnswered);
}

void SetTime::closeEvent(QCloseEvent* event) {
  m_form->handleClose(event);
  // Ends the modal show; the window is then forgotten and deleted outside any nested loop.
  if (event->isAccepted()) QDialog::reject();
}

void SetTime::keyPressEvent(QKeyEvent* event) {
  // Escape presses Cancel, the window's cancel button.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    CancelButton()->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

void SetTime::reject() { close(); }
