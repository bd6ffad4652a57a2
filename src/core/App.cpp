// The application object and the quit request.
#include "core/App.h"

#include <QDir>
#include <QMetaObject>

#include "core/Globals.h"
#include "core/HelpSettings.h"

namespace {
std::function<void(int)>& quitHandler() {
  static std::function<void(int)> handler;
  return handler;
}
}  // namespace

App::App(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("QLX3742 Utility"));
  setApplicationVersion(ShortVersion());
}

void App::Event_Open() {
  Globals::appHelpFolder = helpFolderBesideProgram();
  // The help settings place the help window by the main window, so the main window opens (and
  // the program starts) here.
  programHelpEngine();
}

QString App::ShortVersion() { return QStringLiteral(QLX_APP_VERSION); }

QString App::helpFolderBesideProgram() {
  return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("Help"));
}

void App::Quit(int exitCode) {
  if (quitHandler()) {
    quitHandler()(exitCode);
    return;
  }
  // exit() only ends loops that run; the queued call covers a request made before exec().
  QCoreApplication::exit(exitCode);
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [exitCode] { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);
}

void App::setQuitHandler(std::function<void(int)> handler) { quitHandler() = std::move(handler); }
