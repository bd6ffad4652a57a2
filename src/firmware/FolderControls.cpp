// The Firmware page's folder field and its Default, Browse, Check Versions Now and Copy New Files buttons.
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>

#include "core/MyYesWindow.h"
#include "core/StatusLog.h"
#include "firmware/FirmwareFiles.h"
#include "firmware/FirmwareState.h"
#include "firmware/FirmwareWindowPart.h"
#include "ui/FormKit.h"

namespace {

// Lets the user change the firmware folder by typing, by the home default or by browsing, and
// starts the version checks and the download. Globals::m_FolderPath is the folder in force, and
// the text field only shows it, so typed text counts once CheckFolderPath has accepted it. The
// button handlers run Checklocalfiles before the steps that compare or copy versions.
const QString kReturn = QStringLiteral("\r");
const QString kEnter = QString(QChar(3));
const QString kTab = QStringLiteral("\t");

}  // namespace

bool FirmwareWindowPart::FolderPath_KeyDown(TextField*, const QString& key) {
  // Other keys leave the typed text pending. Tab applies it too, but returns false and leaves the
  // focus alone, while Return and Enter move the focus to the tab panel and return true.
  if (key != kReturn && key != kEnter && key != kTab) return false;
  // Folder names differ by letter case here, so a change of case is a change of folder.
  if (FolderPath()->text() != FirmwareFiles::shownFolderPath(Globals::m_FolderPath)) CheckFolderPath();
  if (key == kTab) return false;
  TabPanel1()->setFocus();
  return true;
}

void FirmwareWindowPart::DefaultButton_Action(PushButton*) {
  const QString home = QDir::homePath();
  // Without a usable home directory the current folder stays, and the checks below still run on
  // it.
  if (QFileInfo(home).isDir()) {
    Globals::m_FolderPath = FirmwareFiles::defaultFolderPath(home);
    FolderPath()->setText(FirmwareFiles::shownFolderPath(Globals::m_FolderPath));
  }
  Checklocalfiles();
  CheckQLX3742Version();
  CheckNewVersion();
}

void FirmwareWindowPart::Browse_Action(PushButton*) {
  QFileDialog dialog(&self());
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
  dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Select"));
  dialog.setDirectory(Globals::m_FolderPath);
  dialog.setWindowModality(Qt::WindowModal);
  // A cancelled dialog also keeps the current folder and goes on to the checks.
  if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
    Globals::m_FolderPath = FirmwareFiles::folderPathOf(QFileInfo(dialog.selectedFiles().first()).absoluteFilePath());
    FolderPath()->setText(FirmwareFiles::shownFolderPath(Globals::m_FolderPath));
  }
  Checklocalfiles();
  CheckNewVersion();
}

void FirmwareWindowPart::GetRevButton_Action(PushButton*) {
  GetRevButton()->setEnabled(false);
  Checklocalfiles();
  CheckQLX3742Version();
  CheckNewVersion();
  GetRevButton()->setEnabled(true);
}

void FirmwareWindowPart::CopyNewFilesButton_Action(PushButton*) {
  CopyNewFilesButton()->setEnabled(false);
  Checklocalfiles();
  StatusLog::scrollToEnd(StatusLog::activityLog());
  DoDownLoad();
  // DoDownLoad can return early without enabling the button, so it is enabled here on every
  // return.
  CopyNewFilesButton()->setEnabled(true);
}

void FirmwareWindowPart::CheckFolderPath() {
  const QString typed = FolderPath()->text();
  const QString path = FirmwareFiles::typedFolderPath(typed);
  // An existing folder is taken at once, without a question and without rewriting the field.
  if (!path.isEmpty() && QFileInfo(path).isDir()) {
    Globals::m_FolderPath = path;
    return;
  }
  const auto restoreField = [this] { FolderPath()->setText(FirmwareFiles::shownFolderPath(Globals::m_FolderPath)); };
  MyYesWindow* question = MyYesWindow::instance();
  if (!question) return;
  question->LabelText()->setText(
      QStringLiteral("The folder path entered does not exist\nDo you want to create this folder?"));
  question->LabelText2()->setText(FirmwareFiles::shownFolderPath(path.isEmpty() ? typed : path));
  question->exec();
  // Text that yields no path, such as blanks, creates nothing even when the answer is yes; the
  // field goes back to the folder in force.
  if (!m_MyYesWindowResponse || path.isEmpty()) {
    restoreField();
    return;
  }
  // Level by level, keeping what was created before a level failed.
  if (!QDir().mkpath(path) || !QFileInfo(path).isDir()) {
    MyMsgBox(QStringLiteral("Cannot create folder!\nInvalid Path!"));
    return;
  }
  // Stored only after the directory is known to exist, so a failed creation leaves the former
  // folder in force.
  Globals::m_FolderPath = path;
  Checklocalfiles();
}
