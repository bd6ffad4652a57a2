// The editor's frame: the page change that moves the focus into the banner, OK and Apply around the apply sequence, Cancel and Help.
#include <QDir>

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
// take it into their own first field, as a click there would.
void EditConfigV3::EditConfigPanelV3_Change(TabPanel* sender) {
  switch (sender->value()) {
    case kNetworkPage: IPField()->setFocus(); break;
    case kPfKeysPage: PF1Text()->setFocus(); break;
    case kBannerPage:
      BannerLine1()->setFocus();
      BannerLine1()->selectAll();
      break;
    default: break;
  }
}

bool EditConfigV3::writeFromFrame(PushButton* pressed) {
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
  if (!stoppedAtFlaggedEntry()) return true;
  // The write has said which setting it refused; its warning is on this page.
  EditConfigPanelV3()->setValue(kNetworkPage);
  return false;
}

// The window closes after a failed write too: the write has shown its message already. Only an
// entry the page flags as invalid keeps it open, so that it can be corrected.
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
