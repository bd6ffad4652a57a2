// The main window's close: polling stops, a running poll pass ends, the link closes and the preferences are written.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include "app/ShellSettings.h"
#include "app/Window1.h"
#include "core/EasyPrefs.h"
#include "link/DataIO.h"
#include "platform/ModalMessage.h"
#include "platform/SharedInstance.h"
#include "platform/Waits.h"
#include "ui/FormKit.h"

namespace {
constexpr int kCloseRetryMs = 50;
}  // namespace

bool Window1::Event_CancelClose(bool) {
  // Closing under an operation that waits for the amplifier would cut its exchange and lose
  // the settings it is about to change; the window closes as soon as it has returned.
  if (isBusy()) {
    closeWhenIdle();
    return true;
  }
  stopPolling();
  return false;
}

void Window1::Event_Close() {
  if (mStartup) return;
  DataIO1()->Close();
  Settings::storeShutdownSettings(*this, contentGeometry());
  // A full disk or a lost folder must not pass unseen: the next start would find the old
  // settings (or none) without a word.
  QString reason;
  if (!EasyPrefs::WritePrefsFile(&reason))
    showModalMessage(QStringLiteral("Unable to save the preferences file ") + EasyPrefs::prefFilePath() +
                     QStringLiteral(": ") + reason);
}

bool Window1::eventFilter(QObject* watched, QEvent* event) {
  // The application's quit asks the windows to close one by one and gives up at the first that
  // refuses. Under an operation that runs events, that is the operation's own window (a save's
  // or restore's progress), and the request was lost before this window heard of it; this
  // window takes it instead and closes, ending the program, once the operation has returned.
  if (event->type() == QEvent::Quit && watched == QCoreApplication::instance() && isBusy()) {
    closeWhenIdle();
    event->ignore();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void Window1::closeWhenIdle() {
  if (m_closePending) return;
  m_closePending = true;
  QTimer::singleShot(kCloseRetryMs, this, [this] {
    m_closePending = false;
    // Still busy, the close is refused again and retried; closed meanwhile, nothing is left to do.
    if (SharedInstance<Window1>::existing() == this) close();
  });
}
