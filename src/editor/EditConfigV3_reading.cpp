// The settings editor's opening, its initial read one second later, and the close that waits for an exchange.
#include "core/DialogParts.h"
#include "core/Window1Controls.h"
#include "editor/EditConfigV3.h"
#include "platform/Placement.h"
#include "platform/SharedInstance.h"
#include "ui/FormKit.h"

namespace {

constexpr int kPushButtonHeight = 25;
constexpr int kLabelTextSize = 12;
const QString kInitializing = QStringLiteral("Initializing...");
const QString kReadIncomplete =
    QStringLiteral("Not all settings could be read. Those not read will not be written.");
// The status line may reach to this gap before the command row's first button.
constexpr int kCommandRowGap = 12;

}  // namespace

void EditConfigV3::Event_Open() {
  StatusLabel()->setText(kInitializing);
  for (Control* control : controls().visualControls()) {
    if (auto* button = dynamic_cast<PushButton*>(control)) button->setHeight(kPushButtonHeight);
    if (auto* label = dynamic_cast<Label*>(control)) label->setTextSize(kLabelTextSize);
  }
  placeOverMainWindow(this, placedUnderTitle);
  StatusLabel()->setText(kInitializing);
  m_startup = true;
  m_focusBeforeRead = focusWidget();
  EditConfigPanelV3()->setEnabled(false);
  QueryTimer()->setMode(Timer::ModeSingle);
}

void EditConfigV3::QueryTimer_Action(Timer*) { StartQuery(); }

// No message box, as for a silent amplifier, but the form's values must not pass for the
// amplifier's: the status line says so until the window closes.
void EditConfigV3::showReadIncomplete() {
  m_restingStatus = kReadIncomplete;
  StatusLabel()->setWidth(SaveButton()->left() - kCommandRowGap - StatusLabel()->left());
  StatusLabel()->setText(m_restingStatus);
}

void EditConfigV3::exchangeEnded() {
  if (m_closeWhenDone) reject();
}

void EditConfigV3::reject() {
  if (isExchanging()) {
    // Closing under a running exchange would cut it: the read stops before its next query, an
    // apply runs to its end, and then the window closes.
    m_closeWhenDone = true;
    requestStop();
    return;
  }
  m_closeWhenDone = false;
  QDialog::reject();
}
