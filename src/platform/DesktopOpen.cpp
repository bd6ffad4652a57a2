// xdg-open runs detached with the path as its only argument.
#include "platform/DesktopOpen.h"

#include <QProcess>

namespace {

std::function<bool(const QString&)>& desktopOpenHook() {
  static std::function<bool(const QString&)> hook;
  return hook;
}

}  // namespace

bool openWithDesktop(const QString& path) {
  if (desktopOpenHook()) return desktopOpenHook()(path);
  return QProcess::startDetached(QStringLiteral("xdg-open"), {path});
}

void setDesktopOpenHook(std::function<bool(const QString& path)> hook) { desktopOpenHook() = std::move(hook); }
