// The main window's title after a probe, built in one place for the connection test, the version check and the load.
#include "link/WindowTitle.h"

#include "core/App.h"
#include "link/LinkState.h"
#include "link/PortPage.h"
#include "platform/Format.h"

namespace WindowTitle {

QString plain() { return QStringLiteral("Brantoke QLX3742 Utility Revision ") + App::ShortVersion(); }

QString connected(Window1Controls& window) {
  const QString device = QStringLiteral("Brantoke QLX3742 Utility v") + App::ShortVersion() + " - S/N " +
                         formatPattern(double(Globals::m_SerialNumber), QStringLiteral("00000")) + " on ";
  if (Globals::m_Networked) return device + Globals::m_IP + ':' + QString::number(Globals::m_PortNum);
  return device + portPageSerialPort(window) + " at " +
         formatPattern(Globals::m_dwBaudRate, QStringLiteral("######")) + " bps";
}

}  // namespace WindowTitle
