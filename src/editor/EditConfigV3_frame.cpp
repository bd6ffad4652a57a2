// The editor's frame: the page changes that move the focus, the focus given back after a lock, OK and Apply around the apply sequence, Cancel and Help.
#include <QDir>
#include <QPointer>

#include "editor/EditConfigV3.h"
#include "platform/UniHelp.h"
#include "ui/FormKit.h"

namespace {

constexpr int kNetworkPage = 8;
constexpr int kPfKeysPage = 9;
constexpr int kBannerPage = 10;
const QString kSaving = QStringLiteral("Saving...");
constexpr char kHelpPage[] = "EditConfiguration.htm";

}  // namespace

// Only the banner's own page takes the keys into its first line, text selected: the focus never
// waits on a hidden page, where typing would change the banner unseen. "Network" and "PF Keys"
// take it into their first control in the page's tab order, selecting nothing: a field the
// choice alone focused would be judged when the user clicks elsewhere, and an unread, empty one
// flagged without having been touched.
void EditConfigV3::EditConfigPanelV3_Change(TabPanel* sender) {
  switch (sender->value()) {
    case kNetworkPage:
    case kPfKeysPage:
      if (QWidget* first = sender->firstTabStop(sender->value())) first->setFocus(Qt::OtherFocusReason);
      break;
    case kBannerPage:
      BannerLine1()->setFocus();
      BannerLine1()->selectAll();
      break;
    default: break;
  }
}

// Locking the frame takes the focus from every control; it comes back to where it was, unless
// that control is gone from view or disabled, and then to the shown page's first control.
void EditConfigV3::giveFocusBack(QWidget* before) {
  TabPanel* panel = EditConfigPanelV3();
  QWidget* target = before;
  if (!target || target == this || !isAncestorOf(target) || !target->isEnabled() || !target->isVisibleTo(this) ||
      target->focusPolicy() == Qt::NoFocus)
    target = panel->firstTabStop(panel->value());
  if (!target) target = panel->tabBar();
  target->setFocus(Qt::OtherFocusReason);
}

bool EditConfigV3::writeFromFrame(PushButton* pressed) {
  const QPointer<QWidget> before = focusWidget();
  EditConfigPanelV3()->setEnabled(false);
  SaveButton()->setEnabled(false);
  CancelButton()->setEnabled(false);
  HelpButton()->setEnabled(false);
  pressed->setEnabled(false);
  StatusLabel()->setText(kSaving);
  // Leaves Apply as the dirty test finds it, after success and failure alike.
  ApplyChanges();
  EditConfigPanelV3()->setEnabled(true);
  SaveButton()->setEnabled(true);
  CancelButton()->setEnabled(true);
  HelpButton()->setEnabled(true);
  StatusLabel()->setText(m_restingStatus);
  const bool written = !stoppedAtFlaggedEntry();
  // The apply has said which setting it refused; its warning is on this page.
  if (!written) EditConfigPanelV3()->setValue(kNetworkPage);
  giveFocusBack(before);
  return written;
}

// The window closes after a failed write too: the write has shown its message already. Only an
// invalid network entry, which stops the apply before its first write, keeps it open, so that it
// can be corrected.
void EditConfigV3::SaveButton_Action(PushButton* sender) {
  if (isExchanging()) return;
  if (writeFromFrame(sender)) reject();
}

// Apply keeps its state during OK's writes, so it can be pressed then; the link is busy and the
// press does nothing, as it does during the initial read.
void EditConfigV3::ApplyButton_Action(PushButton* sender) {
  if (isExchanging()) return;
  writeFromFrame(sender);
}

void EditConfigV3::CancelButton_Action(PushButton*) { reject(); }

void EditConfigV3::HelpButton_Action(PushButton*) {
  UniHelpEngine* engine = UniHelpGlobals::UniHelp;
  if (!engine) return;
  engine->Run(QDir(engine->HelpFolder).filePath(QLatin1String(kHelpPage)));
}
