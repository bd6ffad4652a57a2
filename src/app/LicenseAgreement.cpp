// The first-run terms agreement.
#include "app/LicenseAgreement.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <vector>

#include "app/Window1.h"
#include "core/App.h"
#include "core/DialogParts.h"
#include "core/Globals.h"
#include "platform/ModalMessage.h"
#include "platform/Placement.h"
#include "platform/RtfReader.h"
#include "ui/FormKit.h"

namespace {

using ui::Event;
using ui::Kind;
using ui::on;
using W = LicenseAgreement;

// Shows the licence terms in a fixed-size window and takes a Yes or No. The constructor builds the
// controls, publishes the window and opens it; Event_Open then loads the text or sets kill. Both
// buttons and a failed load start Timer1, whose action closes the window, with an error message
// and a quit first when kill is set. The answer travels through Window1's m_Agree, because the
// timer closes with reject() whichever button was pressed.
constexpr QSize kWindowSize(765, 503);
constexpr int kButtonHeight = 30;
constexpr int kCloseDelayMs = 250;
constexpr int kBlack = 0x000000;

// The height of 20 is only the starting value: Event_Open raises it to kButtonHeight, so a button
// with its top at 466 ends at 496, inside the 503-pixel window.
ControlRecord button(const char* name, int left, const char* caption, int tabIndex, void (W::*action)(PushButton*)) {
  return {.name = name, .kind = Kind::PushButton, .box = {left, 466, 80, 20}, .text = caption, .tabIndex = tabIndex,
          .events = {on(Event::Action, action)}};
}

std::vector<ControlRecord> agreementLayout() {
  return {
      {.name = "StaticText1", .kind = Kind::Label, .box = {42, 7, 680, 20},
       .text = "Please read the following License Agreement.  Scroll down to see the rest of the agreement.",
       .alignTop = true, .textColor = kBlack},
      {.name = "TextArea1", .kind = Kind::StyledText, .box = {15, 35, 735, 385}, .tabIndex = 0, .readOnly = true,
       .verticalScrollBar = true, .textColor = kBlack, .backColor = 0xFFFFFF},
      {.name = "ProgressWheel1", .kind = Kind::ProgressBar, .box = {366, 211, 32, 32}},
      {.name = "StaticText2", .kind = Kind::Label, .box = {42, 432, 680, 40},
       .text = "Do you accept all the terms of the preceding License Agreement?  If you choose No, the program "
               "will close.  To use this software, you must accept this agreement.",
       .alignTop = true, .multiline = true, .textColor = kBlack},
      button("PushButton1", 558, "Yes", 1, &W::PushButton1_Action),
      button("PushButton2", 650, "No", 2, &W::PushButton2_Action),
      // Yes and No close the window this long after the press.
      {.name = "Timer1", .kind = Kind::Timer, .properties = {{"Mode", Timer::ModeOff}, {"Period", kCloseDelayMs}},
       .events = {on(Event::Action, &W::Timer1_Action)}},
  };
}


// The function-local static is created on first use, so a hook can be installed whatever the
// initialisation order of other files.
std::function<void()>& runModalHook() {
  static std::function<void()> hook;
  return hook;
}
}  // namespace

LicenseAgreement* LicenseAgreement::instance() { return sharedDialog<LicenseAgreement>(); }

void LicenseAgreement::runModal() {
  // Works on a copy of the hook, so the hook may replace or remove itself through setRunModalHook
  // while it runs.
  if (const auto hook = runModalHook()) {
    hook();
    return;
  }
  if (LicenseAgreement* window = instance()) window->exec();
}

void LicenseAgreement::setRunModalHook(std::function<void()> hook) { runModalHook() = std::move(hook); }

LicenseAgreement::LicenseAgreement()
    : QDialog(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setWindowTitle(QStringLiteral("Software License Agreement"));
  m_form = new Form(this, this, kWindowSize);
  // Its captions are drawn black: the window keeps the light look under a dark desktop theme.
  ui::keepLightLook(this);
  m_form->setWindowHandlers({.open = [this] { Event_Open(); }, .cancelClose = {}, .close = {}});
  m_form->setContentSize(kWindowSize);
  setFixedSize(kWindowSize);
  m_form->build(agreementLayout(), this);
  m_form->applyTabOrder();
  ProgressWheel1()->setBarMaximum(0);  // no maximum: the bar turns while the terms load
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen) move(centredOn(screen->availableGeometry(), size()));
  // Must come before open(): sharedDialog finds the new window only through this publication, and
  // a close during the open handler has to withdraw it again.
  publishUntilClosed(this);
  m_form->open();
}

ControlRegistry& LicenseAgreement::controls() { return m_form->registry(); }

Label* LicenseAgreement::StaticText1() { return controls().get<Label>(QStringLiteral("StaticText1")); }
Label* LicenseAgreement::StaticText2() { return controls().get<Label>(QStringLiteral("StaticText2")); }
StyledText* LicenseAgreement::TextArea1() { return controls().get<StyledText>(QStringLiteral("TextArea1")); }
ProgressBar* LicenseAgreement::ProgressWheel1() {
  return controls().get<ProgressBar>(QStringLiteral("ProgressWheel1"));
}
PushButton* LicenseAgreement::PushButton1() { return controls().get<PushButton>(QStringLiteral("PushButton1")); }
PushButton* LicenseAgreement::PushButton2() { return controls().get<PushButton>(QStringLiteral("PushButton2")); }
Timer* LicenseAgreement::Timer1() { return controls().get<Timer>(QStringLiteral("Timer1")); }

// Consent is recorded at once, but the window stays up until the timer fires, so runModal returns
// only after that delay.
void LicenseAgreement::PushButton1_Action(PushButton*) {
  Window1::instance()->m_Agree = true;
  Timer1()->setMode(Timer::ModeSingle);
}

// Leaves m_Agree untouched: a refusal is simply the absence of recorded consent.
void LicenseAgreement::PushButton2_Action(PushButton*) { Timer1()->setMode(Timer::ModeSingle); }

void LicenseAgreement::Timer1_Action(Timer*) {
  // Without kill this is the delayed close that follows Yes or No.
  if (!kill) {
    reject();
    return;
  }
  showModalMessage(QStringLiteral("ERROR: File not found! (License.rtf)\nThe HELP folder must be in the "
                                  "same\nlocation as the QLX3742 Utility app."));
  App::Quit(0);
  // The start-up waiting in its modal call then finds no agreement and stops there too.
  reject();
}

// Runs from the constructor's open() call. A failed load does not close the window here but starts
// the timer, so instance() still returns the window and runModal can enter exec() before the error
// is reported.
void LicenseAgreement::Event_Open() {
  if (m_closing) return;
  ProgressWheel1()->show();
  // Qt applies a change of modality only when the window is next shown, so this has to precede
  // show().
  setWindowModality(Qt::ApplicationModal);
  show();
  for (PushButton* pushButton : controls().all<PushButton>()) pushButton->setHeight(kButtonHeight);
  QFile terms(QDir(Globals::appHelpFolder).filePath(QStringLiteral("License.rtf")));
  // An empty folder is tested separately because QDir would take it as the current directory and
  // could pick up an unrelated License.rtf there.
  if (Globals::appHelpFolder.isEmpty() || !terms.exists() || !terms.open(QIODevice::ReadOnly)) {
    kill = true;
  } else {
    RtfReader::read(terms.readAll(), TextArea1()->document());
    ProgressWheel1()->hide();
    TextArea1()->viewport()->update();
    terms.close();
  }
  if (kill) {
    ProgressWheel1()->hide();
    Timer1()->setMode(Timer::ModeSingle);
  }
}

// QDialog itself would reject on Escape and press a default button on Return, so these keys are
// accepted here and never reach it.
void LicenseAgreement::keyPressEvent(QKeyEvent* event) {
  // Neither Return nor Escape answers the question: the user must choose a button.
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}
