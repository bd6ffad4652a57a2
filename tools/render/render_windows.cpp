// Renders the main window's five pages and the Configuration page's dialogs offscreen into PNG files, so that two
// builds can be compared pixel for pixel. Not a test: run it by hand with the folder to write into.
//
//   QT_QPA_PLATFORM=offscreen build/tests/render_windows --out DIR [--dark]
//
// With --dark every window is rendered under a dark desktop palette.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPalette>
#include <QStyleFactory>
#include <QWidget>

#include "app/AboutWindow.h"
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
#include "tester/CommandMacroWin.h"
#include "ui/FormKit.h"
#include "support/DarkDesktop.h"

namespace {

QString outputFolder() {
  const QStringList args = QCoreApplication::arguments();
  const qsizetype at = args.indexOf(QStringLiteral("--out"));
  return at >= 0 && at + 1 < args.size() ? args[at + 1] : QStringLiteral("renders");
}

bool dark() { return QCoreApplication::arguments().contains(QStringLiteral("--dark")); }

void keep(QWidget* widget, const QString& name) {
  QApplication::processEvents();
  QDir().mkpath(outputFolder());
  const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_TRUE(image.save(QDir(outputFolder()).filePath(name + QStringLiteral(".png")))) << name.toStdString();
}

// Shows the dialog without its modal loop, lets prepare stop what would change it meanwhile, keeps
// it and closes it.
template <class Dialog>
void renderDialog(const QString& name, void (*prepare)(Dialog*) = nullptr, int settleMs = 0) {
  Dialog* dialog = Dialog::instance();
  if (prepare) prepare(dialog);
  dialog->show();
  if (settleMs > 0) runEventsFor(settleMs);
  keep(dialog, name);
  dialog->close();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(Render, PagesAndConfigurationDialogs) {
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  if (dark()) QApplication::setPalette(uitest::darkDesktopPalette());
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

  renderDialog<ProgressWin>(QStringLiteral("progress"));
  renderDialog<FaultTableWindow>(QStringLiteral("fault-table"),
                                 [](FaultTableWindow* faults) { faults->Timer1()->setMode(Timer::ModeOff); });
  renderDialog<ResetConfig>(QStringLiteral("reset-config"));
  renderDialog<MemoryErase>(QStringLiteral("memory-erase"));
  // The clock dialog's reader asks the (absent) amplifier first; its PC clock shows the time of the run.
  renderDialog<SetTime>(QStringLiteral("set-time"), nullptr, 700);
  window->MyMsgBox(QStringLiteral("Configuration was saved"));
  renderDialog<MyMsgBoxWin>(QStringLiteral("message-box"));
  renderDialog<MyYesWindow>(QStringLiteral("question-box"));
  renderDialog<AboutWindow>(QStringLiteral("about"));
  renderDialog<CommandMacroWin>(QStringLiteral("macro-editor"));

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
