// The transports' receive events: routed by the page shown, and left unread for the synchronous readers elsewhere.
#include "link/ReceiveRouting.h"

#include <QColor>
#include <QSerialPort>
#include <QTcpSocket>

#include "app/Globals.h"
#include "app/Window1.h"
#include "link/DataIO.h"
#include "tester/Terminal.h"
#include "ui/TextArea.h"

namespace {


const QColor kReceivedTextColor(0, 0, 0);

void routeReceivedData(Window1& window, QIODevice* transport) {
  if (window.mStartup) return;
  if (Globals::m_TabPanel == Globals::kOperatePage) {
    // The transport that raised the event, whatever medium the link names now.
    window.m_QLXdata += QString::fromUtf8(transport->readAll());
    window.processQLXdata();
  } else if (Globals::m_TabPanel == Globals::kTesterPage) {
    const QByteArray bytes = window.DataIO1()->ReadAll(DataIO::NoEncoding).toLatin1();
    appendDeviceBytesToTerminal(window.TesterTermField(), bytes);
  }
}

// The colour for new text, set without recolouring what the user has selected.
void setNewTextColor(TextArea* terminal, const QColor& color) {
  const int start = terminal->selStart();
  const int length = terminal->selLength();
  if (length > 0) terminal->setSelStart(start);
  terminal->setSelTextColor(color);
  if (length > 0) terminal->setSelLength(length);
}

}  // namespace

QString escapeDeviceBytes(const QByteArray& bytes) {
  QString text;
  text.reserve(bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte <= 126)
      text += QLatin1Char(c);
    else
      text += QStringLiteral("\\x") + QString::number(byte, 16).toUpper();
  }
  return text;
}

void appendDeviceBytesToTerminal(TextArea* terminal, const QByteArray& bytes) {
  if (!terminal) return;
  setNewTextColor(terminal, kReceivedTextColor);
  const QString text = escapeDeviceBytes(bytes);
  terminal->appendText(text);
  terminal::bound(terminal);
}

void Window1::Serial1_DataAvailable(QSerialPort* sender) { routeReceivedData(*this, sender); }

void Window1::NetworkSocket_DataAvailable(QTcpSocket* sender) { routeReceivedData(*this, sender); }

// The connection wait of the link watches the socket itself; nothing is done here.
void Window1::NetworkSocket_Connected(QTcpSocket*) {}
