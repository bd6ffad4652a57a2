// The save and restore's dialogs, question and clock, and the hooks that stand in for them.
#include "config/ConfigSeams.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "core/FileTypes1.h"
#include "core/Window1Controls.h"
#include "platform/SharedInstance.h"
#include "platform/Waits.h"

namespace SaveRestoreConfig {
namespace {

const QString kConfigExtension = QStringLiteral(".QLX3742Config");

std::function<QString(const QString&, const QString&)> s_saveHook;
std::function<QString(const QString&)> s_openHook;
std::function<bool(const QString&, const QString&)> s_yesNoHook;
std::function<QDateTime()> s_clockHook;

QWidget* mainWindow() { return Window1Controls::existingWindow(); }

}  // namespace

QString chooseSaveFile(const QString& folder, const QString& suggestedName) {
  QString path;
  if (s_saveHook) {
    path = s_saveHook(folder, suggestedName);
  } else {
    BusyScope busy;
    QFileDialog dialog(mainWindow(), QStringLiteral("Save As"), folder, FileTypes1::QLX3742ConfigFile().dialogFilter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(suggestedName);
    // Put on a bare name in the dialog, so that its question about replacing a file is asked of
    // the file that will be written.
    dialog.setDefaultSuffix(kConfigExtension.mid(1));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) path = dialog.selectedFiles().first();
  }
  // The restore takes only files with this ending; a name typed without it ("my.settings") gets it.
  if (!path.isEmpty() && !path.endsWith(kConfigExtension, Qt::CaseInsensitive)) path += kConfigExtension;
  return path;
}

QString chooseOpenFile(const QString& folder) {
  if (s_openHook) return s_openHook(folder);
  BusyScope busy;
  return QFileDialog::getOpenFileName(mainWindow(), QStringLiteral("Select QLX3742Config file"), folder,
                                      FileTypes1::AllDialogFilters());
}

bool askYesNo(const QString& message, const QString& explanation) {
  if (s_yesNoHook) return s_yesNoHook(message, explanation);
  BusyScope busy;
  QMessageBox box(QMessageBox::Warning, QString(), message, QMessageBox::NoButton, mainWindow());
  box.setInformativeText(explanation);
  QPushButton* no = box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
  QPushButton* yes = box.addButton(QStringLiteral("Yes"), QMessageBox::YesRole);
  box.setDefaultButton(no);
  box.exec();
  return box.clickedButton() == yes;
}

QDateTime currentDateTime() { return s_clockHook ? s_clockHook() : QDateTime::currentDateTime(); }

void setSaveFileHook(std::function<QString(const QString&, const QString&)> hook) { s_saveHook = std::move(hook); }
void setOpenFileHook(std::function<QString(const QString&)> hook) { s_openHook = std::move(hook); }
void setYesNoHook(std::function<bool(const QString&, const QString&)> hook) { s_yesNoHook = std::move(hook); }
void setClockHook(std::function<QDateTime()> hook) { s_clockHook = std::move(hook); }

}  // namespace SaveRestoreConfig
