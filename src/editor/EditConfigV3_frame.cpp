// The editor's frame: the page change that moves the focus into the banner, OK and Apply around the apply sequence, Cancel and Help.
#include <QDir>

#include "editor/EditConfigV3.h"
#include "platform/UniHelp.h"
#include "ui/FormKit.h"

namespace {

// "Network", "PF Keys" and "Banner" put the focus into the banner's first line.
constexpr int kFirstPageFocusingBanner = 8;
const QString kSaving = QStringLiteral("Saving...");
constexpr char kHelpPage[] = "EditConfiguration.htm";

}  // namespace

void EditConfigV3::EditConfigPanelV3_Change(TabPanel* sender) {
  if (sender->value() < kFirstPageFocusingBanner) return;
  BannerLine1()->setFocus();
  BannerLine1()->selectAll();
}

void EditConfigV3::writeFromFrame(PushButton* pressed) {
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
  StatusLabel()->setText(QString());
}

// The window closes after a failed write too: the write has shown its message already.
void EditConfigV3::SaveButton_Action(PushButton* sender) {
  if (isExchanging()) return;
  writeFromFrame(sender);
  reject();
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
