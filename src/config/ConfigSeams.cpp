// The save and restore's dialogs, question and clock, and the hooks that stand in for them.
#include "config/ConfigSeams.h"

#include <QFileDialog>
#include <QFileInfo>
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

bool hasConfigExtension(const QString& path) { return path.endsWith(kConfigExtension, Qt::CaseInsensitive); }

// The question before a file is replaced, asked of the very file that will be written.
bool mayReplace(const QString& path, QWidget* parent) {
  if (!QFileInfo::exists(path)) return true;
  return askYesNo(QFileInfo(path).fileName() + QStringLiteral(" already exists."),
                  QStringLiteral("Do you want to replace it?"), parent);
}

// The save dialog with the ending put on before it accepts: a name typed without it
// ("my.settings") is written as "my.settings.QLX3742Config", so the question about replacing a
// file must be about that name, not the one typed. No keeps the dialog open.
class SaveDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;
  QString chosen() const { return m_chosen; }

  void accept() override {
    const QStringList files = selectedFiles();
    const QString typed = files.value(0);
    if (typed.isEmpty() || hasConfigExtension(typed) || QFileInfo(typed).isDir()) {
      // The dialog's own question is then about the file that will be written.
      m_chosen = typed;
      QFileDialog::accept();
      return;
    }
    const QString path = typed + kConfigExtension;
    if (!mayReplace(path, this)) return;
    m_chosen = path;
    QDialog::accept();
  }

 private:
  QString m_chosen;
};

}  // namespace

QString chooseSaveFile(const QString& folder, const QString& suggestedName) {
  QString path;
  if (s_saveHook) {
    path = s_saveHook(folder, suggestedName);
  } else {
    BusyScope busy;
    SaveDialog dialog(mainWindow(), QStringLiteral("Save As"), folder, FileTypes1::QLX3742ConfigFile().dialogFilter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(suggestedName);
    if (dialog.exec() == QDialog::Accepted) path = dialog.chosen().isEmpty() ? dialog.selectedFiles().value(0) : dialog.chosen();
  }
  if (path.isEmpty() || hasConfigExtension(path)) return path;
  // The restore takes only files with this ending; a name typed without it ("my.settings") gets
  // it. A dialog that asked about the name as typed (the system's own, or a hook) has not asked
  // about this one.
  path += kConfigExtension;
  return mayReplace(path, mainWindow()) ? path : QString();
}

QString chooseOpenFile(const QString& folder) {
  if (s_openHook) return s_openHook(folder);
  BusyScope busy;
  return QFileDialog::getOpenFileName(mainWindow(), QStringLiteral("Select QLX3742Config file"), folder,
                                      FileTypes1::AllDialogFilters());
}

bool askYesNo(const QString& message, const QString& explanation, QWidget* parent) {
  if (s_yesNoHook) return s_yesNoHook(message, explanation);
  BusyScope busy;
  QMessageBox box(QMessageBox::Warning, QString(), message, QMessageBox::NoButton, parent ? parent : mainWindow());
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
