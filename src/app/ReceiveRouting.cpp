// The transports' receive events: routed by the page shown (the Operate page's decoder, the Command Tester's terminal), and left unread for the synchronous readers elsewhere.
#include <QSerialPort>
#include <QTcpSocket>

#include "app/Window1.h"
#include "core/Globals.h"
#include "link/DataIO.h"
#include "panel/Operate.h"
#include "tester/Terminal.h"

namespace {

void routeReceivedData(Window1& window, QIODevice* transport) {
  if (window.mStartup || window.mReceiveHeld) return;
  DataIO* link = window.DataIO1();
  if (link->receiveEventsPaused(transport)) return;
  if (Globals::m_TabPanel == Globals::kOperatePage) {
    // The transport that raised the event, whatever medium the link names now.
    window.m_QLXdata += QString::fromUtf8(transport->readAll());
    window.processQLXdata();
    // The next poll tick takes in the rest.
    link->pauseReceiveEvents(transport, Operate::kReceiveRestMs);
  } else if (Globals::m_TabPanel == Globals::kTesterPage) {
    const QByteArray bytes = link->ReadAll(DataIO::NoEncoding).toLatin1();
    queueDeviceBytesForTerminal(window.TesterTermField(), bytes);
    // The rest of a reply comes in one event after the pause rather than a byte per event.
    link->pauseReceiveEvents(transport);
  }
}

}  // namespace

void Window1::Serial1_DataAvailable(QSerialPort* sender) { routeReceivedData(*this, sender); }

void Window1::NetworkSocket_DataAvailable(QTcpSocket* sender) { routeReceivedData(*this, sender); }

// The connection wait of the link watches the socket itself; nothing is done here.
void Window1::NetworkSocket_Connected(QTcpSocket*) {}
