// The Configuration page's buttons, each running another area's dialog or operation with the pages locked.
#include <QDialog>
#include <functional>

#include "app/Window1.h"
#include "config/SaveRestoreConfig.h"
#include "editor/EditorOps.h"
#include "faultlog/FaultLogOps.h"
#include "link/DataIO.h"
#include "maintenance/MaintenanceOps.h"
#include "platform/Placement.h"
#include "ui/FormKit.h"

namespace {

// The tab panel stays disabled while the operation runs, so neither the page shown nor the
// poll state can change under its use of the link, however the operation ends.
void withPagesLocked(TabPanel* pages, const std::function<void()>& operation) {
  pages->setEnabled(false);
  operation();
  pages->setEnabled(true);
}

// A dialog whose area is not built yet is nullptr: nothing opens and the call returns at once.
void showModal(QDialog* dialog) {
  if (dialog) dialog->exec();
}

}  // namespace

void Window1::EditConfigButton_Action(PushButton*) {
  withPagesLocked(TabPanel1(), [] { showModal(EditorOps::editConfigV3()); });
}

void Window1::SaveConfig_Action(PushButton*) {
  withPagesLocked(TabPanel1(), [this] {
    DataIO1()->Flush();
    SaveRestoreConfig::Save();  // it tells the user how it went
  });
}

void Window1::RestoreConfig_Action(PushButton*) {
  withPagesLocked(TabPanel1(), [this] {
    DataIO1()->Flush();
    SaveRestoreConfig::Restore();  // it tells the user how it went
  });
}

void Window1::DisplayFaultTable_Action(PushButton*) {
  withPagesLocked(TabPanel1(), [] { showModal(FaultLogOps::faultTableWindow()); });
}

void Window1::ATUMemoryEraseButton_Action(PushButton*) {
  withPagesLocked(TabPanel1(), [] { showModal(MaintenanceOps::memoryErase()); });
}

void Window1::ResetConfigButton_Action(PushButton*) {
  withPagesLocked(TabPanel1(), [] { showModal(MaintenanceOps::resetConfig()); });
}

void Window1::SetDateTimeButton_Action(PushButton*) {
  withPagesLocked(TabPanel1(), [] { showModal(MaintenanceOps::setTime()); });
}
