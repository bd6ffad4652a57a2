// xdg-open run as a detached process with an argument list.
#include "platform/DesktopOpen.h"

#include <QProcess>

bool openWithDesktop(const QString& target) {
  if (QProcess::startDetached(QStringLiteral("xdg-open"), {target})) return true;
  qWarning("xdg-open could not be started for %s", qPrintable(target));
  return false;
}
