// Renders the main window's five pages and the Configuration page's dialogs offscreen into PNG files, so that two
// builds can be compared pixel for pixel. Not a test: run it by hand with the folder to write into.
//
//   QT_QPA_PLATFORM=offscreen build/tests/render_windows --out DIR
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QStyleFactory>
#include <QWidget>

#include "app/Window1.h"
#include "config/ProgressWin.h"
#include "editor/EditConfigV3.h"
#include "core/MyMsgBoxWin.h"
#include "core/MyYesWindow.h"
#include "faultlog/FaultTableWindow.h"
#include "maintenance/MemoryErase.h"
#include "maintenance/ResetConfig.h"
#include "maintenance/SetTime.h"
#include "platform/SharedInstance.h"
#include "platform/Waits.h"
#include "ui/FormKit.h"

namespace {

QString outputFolder() {
  const QStringList args = QCoreApplication::arguments();
  const qsizetype at = args.indexOf(QStringLiteral("--out"));
  return at >= 0 && at + 1 < args.size() ? args[at + 1] : QStringLiteral("renders");
}

void keep(QWidget* widget, const QString& name) {
  QApplication::processEvents();
  QDir().mkpath(outputFolder());
  const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_TRUE(image.save(QDir(outputFolder()).filePath(name + QStringLiteral(".png")))) << name.toStdString();
}

template <class Dialog>
void closeDialog(Dialog* dialog) {
  dialog->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(Render, PagesAndConfigurationDialogs) {
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  Window1* window = Window1::instance();
  window->setContentGeometry(QRect(300, 200, 600, 540));
  // The firmware folder lies under the run's temporary home; one name makes two runs comparable.
  window->FolderPath()->setText(QStringLiteral("/home/user/QLX3742 Firmware"));
  // The activity log's lines carry the time of the run.
  window->StatusField()->setText(QString());
  for (int page = 0; page < 5; ++page) {
    window->TabPanel1()->setValue(page);
    keep(window->centralWidget(), QStringLiteral("page-%1").arg(page + 1));
  }
  window->TabPanel1()->setValue(3);

  ProgressWin* progress = ProgressWin::instance();
  keep(progress, QStringLiteral("progress"));
  closeDialog(progress);

  FaultTableWindow* faults = FaultTableWindow::instance();
  faults->Timer1()->setMode(Timer::ModeOff);
  faults->show();
  keep(faults, QStringLiteral("fault-table"));
  closeDialog(faults);

  ResetConfig* reset = ResetConfig::instance();
  reset->show();
  keep(reset, QStringLiteral("reset-config"));
  closeDialog(reset);

  MemoryErase* erase = MemoryErase::instance();
  erase->show();
  keep(erase, QStringLiteral("memory-erase"));
  closeDialog(erase);

  SetTime* clock = SetTime::instance();
  clock->show();
  runEventsFor(700);
  keep(clock, QStringLiteral("set-time"));
  closeDialog(clock);

  window->MyMsgBox(QStringLiteral("Configuration was saved"));
  MyMsgBoxWin* box = MyMsgBoxWin::instance();
  keep(box, QStringLiteral("message-box"));
  closeDialog(box);

  MyYesWindow* question = MyYesWindow::instance();
  question->show();
  keep(question, QStringLiteral("question-box"));
  closeDialog(question);

  EditConfigV3* editor = EditConfigV3::instance();
  editor->QueryTimer()->setMode(Timer::ModeOff);
  editor->EditConfigPanelV3()->setEnabled(true);
  editor->show();
  for (int page = 0; page < 11; ++page) {
    editor->EditConfigPanelV3()->setValue(page);
    keep(editor, QStringLiteral("editor-%1").arg(page + 1));
  }
  editor->reject();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
