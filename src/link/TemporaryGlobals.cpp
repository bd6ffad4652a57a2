// Stand-ins for the status channel and Hex2 until the application shell provides them.
#include <QStringList>

#include "app/Globals.h"
#include "platform/Waits.h"

namespace Globals {

// Every shown status line in order, standing in for the activity log; tests read it.
QStringList temporaryStatusLines;

void SetStatusText(const QString& text, bool ifVerbose) {
  m_ifVerbose = ifVerbose;
  if (!ifVerbose || m_Verbose) {
    m_StatusMsg = text;
    temporaryStatusLines.append(text);
  }
  runEventsOnce();
}

QString Hex2(qint64 n) {
  const QString digits = QString::number(static_cast<quint64>(n), 16).toUpper();
  return n >= 0 && n < 16 ? u'0' + digits : digits;
}

}  // namespace Globals
