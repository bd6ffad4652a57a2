// The program's pictures.
#include "core/Pictures.h"

#include <QCoreApplication>
#include <QDir>

// Loads pictures from the executable's own folder, whatever the working directory, and keeps the
// icon for later calls.
QPixmap programPicture(const QString& fileName) {
  return QPixmap(QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(fileName));
}

const QPixmap& icon48_nomask() {
  static QPixmap held;
  if (held.isNull()) held = programPicture(QStringLiteral("icon48_nomask.png"));
  return held;
}
