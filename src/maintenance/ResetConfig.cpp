// The configuration reset dialog: its layout table, its opening and activation, and the OK sequence with its messages.
#include "maintenance/ResetConfig.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <vector>

#include "config/SaveRestoreConfig.h"
#include "core/DialogParts.h"
#include "core/Globals.h"
#include "core/Window1Controls.h"
#include "link/DataIO.h"
#include "link/LinkState.h"
#include "maintenance/ResetGuard.h"
#include "platform/ModalMessage.h"
#include "platform/Placement.h"
#include "platform/Waits.h"
#include "ui/FormKit.h"

namespace {

using ui::Event;
using ui::Kind;
using ui::on;
using W = ResetConfig;

// Serves both as the form's content size and as the window's fixed size, so the boxes in records()
// are laid out against 422 by 236.
constexpr QSize kWindowSize(422, 236);
constexpr int kButtonHeight = 25;
constexpr int kAfterFlushMs = 200;  // after "^cf;"
constexpr int kAfterResetMs = 100;  // after the reset command
constexpr int kBlack = 0x000000;

constexpr char kWarning[] =
    "Click OK to reset configuration to factory default.\n\n"
    "This does not affect ATU memories.\n\n"
    "Reset is not reversible. Consider saving this configuration before erasing it.\n\n"
    "Turns power off after erase.";

// Boxes are left, top, width, height: the warning ends at 58 + 344 = 402, the same right edge as
// Cancel's 322 + 80. The names given here are the keys the accessors below look up, so both must
// change together.
std::vector<ControlRecord> records() {
  return {
      {.name = "Label1", .kind = Kind::Label, .box = {58, 26, 344, 148}, .text = kWarning, .anchors = ui::kLeftTop,
       .tabIndex = 1, .multiline = true, .textColor = kBlack},
      {.name = "OKButton", .kind = Kind::PushButton, .box = {230, 196, 80, 20}, .text = "OK", .anchors = ui::kLeftTop,
       .tabIndex = 2, .events = {on(Event::Action, &W::OKButton_Action)}},
      {.name = "CancelButton", .kind = Kind::PushButton, .box = {322, 196, 80, 20}, .text = "Cancel",
       .anchors = ui::kLeftTop, .tabIndex = 3, .events = {on(Event::Action, &W::CancelButton_Action)}},
  };
}

}  // namespace

QString configResetCommand() {
  return QStringLiteral("^ec") + QLatin1String(kConfigResetGuardWord) + QLatin1Char(';');
}

// The open handler runs only for a newly built dialog; one that already exists comes back as it
// stands, without being placed again.
ResetConfig* ResetConfig::instance() {
  if (ResetConfig* open = SharedInstance<ResetConfig>::existing()) return open;
  ResetConfig* dialog = SharedInstance<ResetConfig>::get();
  dialog->m_form->open();
  return dialog;
}

ResetConfig::ResetConfig()
    : QDialog(&Window1Controls::instance()->self(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                       Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint) {
  publishUntilClosed(this);
  setModal(true);
  // Layout creates m_form, which CreateControls then uses to build the controls, so this order is
  // required.
  Layout();
  CreateControls();
}

ResetConfig::~ResetConfig() { SharedInstance<ResetConfig>::forget(this); }

void ResetConfig::Layout() {
  setWindowTitle(QStringLiteral("Reset Configuration to Factory Default"));
  m_form = new Form(this, this, kWindowSize);
  // Its warning is drawn black: the window keeps the light look under a dark desktop theme.
  ui::keepLightLook(this);
  // Unlike the clock window, a refused close is not remembered here, because OK's sequence ends in
  // close() whatever its outcome.
  m_form->setWindowHandlers({.open = [this] { Event_Open(); },
                             .cancelClose =
                                 // The reset's sequence ends first; it closes the dialog then.
                                 [this](bool) { return m_resetting; },
                             .close = {}});
  m_form->setContentSize(kWindowSize);
  setFixedSize(kWindowSize);
}

void ResetConfig::CreateControls() {
  _CreateControls0();
  m_form->applyTabOrder();
}

void ResetConfig::_CreateControls0() {
  m_form->build(records(), this);
  // The warning reads from the top of its box down.
  Label1()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

ControlRegistry& ResetConfig::controls() { return m_form->registry(); }

Label* ResetConfig::Label1() { return controls().get<Label>(QStringLiteral("Label1")); }
PushButton* ResetConfig::OKButton() { return controls().get<PushButton>(QStringLiteral("OKButton")); }
PushButton* ResetConfig::CancelButton() { return controls().get<PushButton>(QStringLiteral("CancelButton")); }

void ResetConfig::OKButton_Action(PushButton*) {
  if (m_resetting) return;
  // Checked before m_resetting is set: this refusal leaves the dialog open and usable.
  if (Globals::m_Networked) {
    showModalMessage(QStringLiteral("Must use serial to Reset Configuration"));
    return;
  }
  // Set before the first wait, since events are still handled during runEventsFor and a second
  // click could otherwise start the sequence again.
  m_resetting = true;
  Window1Controls* main = Window1Controls::instance();
  // A failed identity check sends nothing, but still falls through to the close below.
  if (!main->isQLX3742()) {
    showModalMessage(QStringLiteral("Configuration Reset Failed.."));
  } else {
    DataIO* link = main->DataIO1();
    // The two commands are kept 200 ms apart, and ResetMcu starts only 100 ms after the second
    // one.
    link->Write(QStringLiteral("^cf;"));
    runEventsFor(kAfterFlushMs);
    link->Write(configResetCommand());
    runEventsFor(kAfterResetMs);
    // Without an answer after the power cycle the amplifier may have been left switched off.
    if (!SaveRestoreConfig::ResetMcu())
      showModalMessage(QStringLiteral("QLX3742 did not answer after the reset. It may be switched off."));
  }
  // Must be cleared before close(), or cancelClose would refuse it and the dialog would stay open.
  m_resetting = false;
  close();
}

void ResetConfig::CancelButton_Action(PushButton*) {
  if (m_resetting) return;
  close();
}

// Each activation moves the focus to Cancel, so that a key press does not land on the irreversible
// OK.
void ResetConfig::Event_Activate() { CancelButton()->setFocus(Qt::ActiveWindowFocusReason); }

void ResetConfig::Event_Open() {
  // The table's height of 20 becomes 25 here; the buttons then end at 196 + 25 = 221, still inside
  // the 236 high window.
  for (PushButton* pushButton : controls().all<PushButton>()) pushButton->setHeight(kButtonHeight);
  placeOverMainWindow(this, placedUnderTitle);
}

void ResetConfig::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  // Qt sends ActivationChange on losing activation as well as on gaining it; isActiveWindow()
  // keeps only the gain.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) Event_Activate();
}

void ResetConfig::closeEvent(QCloseEvent* event) {
  // The form's handlers decide whether the event stays accepted. The base class's reject() is
  // named explicitly below because this class's own calls close() and would lead back here.
  m_form->handleClose(event);
  // Ends the modal show; the dialog is then forgotten and deleted outside any nested loop.
  if (event->isAccepted()) QDialog::reject();
}

void ResetConfig::keyPressEvent(QKeyEvent* event) {
  // Escape presses Cancel, the dialog's cancel button.
  if (event->key() == Qt::Key_Escape) {
    event->accept();
    // Going through the button keeps Escape under Cancel's rule: nothing happens while a reset
    // runs.
    CancelButton()->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

// Sends a dialog rejection through closeEvent, so that it too is held back during a reset instead
// of ending the dialog directly.
void ResetConfig::reject() { close(); }
