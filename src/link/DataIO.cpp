// The link object: a thin switch between the serial port and the TCP socket, plus the link's sleep.
#include "link/DataIO.h"

#include <sys/ioctl.h>

#include <QElapsedTimer>
#include <QHostAddress>
#include <QSerialPort>
#include <QSignalBlocker>
#include <QTcpSocket>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/Globals.h"
#include "link/LinkMessages.h"
#include "link/LinkState.h"
#include "link/NetworkAddress.h"
#include "platform/Ticks.h"
#include "platform/Waits.h"

namespace {

// The TCP connection wait: more than 119 ticks (about two seconds) is a time-out.
constexpr int kConnectTicks = 120;
// Generous slack on top of the line time when waiting for written bytes to leave.
constexpr int kDrainSlackMs = 250;
// A flush pulls in at most this many chunks the system still holds before it discards them.
constexpr int kFlushPulls = 64;

DataIO* g_shared = nullptr;

// Qt numbers "connection refused" 0 and "unknown" -1; the user is shown 0 only for no error.
int socketErrorCodeOf(QAbstractSocket::SocketError error) {
  return error == QAbstractSocket::UnknownSocketError ? -1 : int(error) + 1;
}

QString decode(const QByteArray& bytes, DataIO::Encoding encoding) {
  return encoding == DataIO::Utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

QString serverNotFound() {
  return QStringLiteral("Server not found on ") + Globals::m_IP + u':' + QString::number(Globals::m_PortNum);
}

bool isPortFailure(QSerialPort::SerialPortError error) {
  return error == QSerialPort::ReadError || error == QSerialPort::WriteError || error == QSerialPort::ResourceError;
}

// A read that finds the line hung up gets no bytes and no error of its own, so the port's text
// is whatever the system said last (a refused modem-line ioctl, a read that found nothing);
// asking the device once more gives the real reason when it has one.
QString failureReason(QSerialPort& port) {
  int pending = 0;
  if (port.handle() >= 0 && ::ioctl(port.handle(), FIONREAD, &pending) < 0)
    return QString::fromLocal8Bit(std::strerror(errno));
  return port.errorString();
}

QString connectionLossLine() {
  return QStringLiteral("Lost the connection to ") + Globals::m_IP + u':' + QString::number(Globals::m_PortNum);
}

QString serialLossLine(const QString& port, QSerialPort& medium) {
  return QStringLiteral("Lost the serial port ") + port + QStringLiteral(": ") + failureReason(medium);
}

}  // namespace

int bitsPerSecondOfRateCode(int code) {
  for (const RateCode& r : kRateCodes)
    if (r.code == code) return r.bps;
  return 0;
}

int rateCodeOfBitsPerSecond(int bps) {
  for (const RateCode& r : kRateCodes)
    if (r.bps == bps) return r.code;
  return 0;
}

DataIO::DataIO(QObject* parent) : QObject(parent) {
  if (!g_shared) makeShared();
  m_receivePause.setSingleShot(true);
  m_receivePause.setTimerType(Qt::PreciseTimer);
  connect(&m_receivePause, &QTimer::timeout, this, &DataIO::releaseReceiveEvents);
}

DataIO::~DataIO() {
  if (g_shared != this) return;
  g_shared = nullptr;
  setSleepHook({});
}

DataIO* DataIO::shared() { return g_shared; }

void DataIO::makeShared() {
  g_shared = this;
  setSleepHook([this](int ms) { pullPending(ms); });
}

void DataIO::setMedia(const LinkMedia& media) {
  if (m_serial) disconnect(m_serial, nullptr, this, nullptr);
  if (m_socket) disconnect(m_socket, nullptr, this, nullptr);
  m_serial = media.serial;
  m_socket = media.socket;
  m_operateBuffer = media.operateBuffer;
  if (m_serial) connect(m_serial, &QSerialPort::errorOccurred, this, &DataIO::onSerialError);
  if (m_socket) {
    connect(m_socket, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
      // The connection wait's own bound decides a time-out, not the socket's.
      if (error == QAbstractSocket::SocketTimeoutError) {
        if (!m_connecting) m_socketError = socketErrorCodeOf(error);
        return;
      }
      m_socketError = socketErrorCodeOf(error);
      if (m_socketLinked && !m_connecting) {
        noteLoss(m_socketLoss, connectionLossLine(), false);
      }
    });
  }
}

QSerialPort* DataIO::serialMedium() const { return m_serial.data(); }

QTcpSocket* DataIO::socketMedium() const { return m_socket.data(); }

void DataIO::Write(const QString& text) {
  const QByteArray bytes = text.toLatin1();
  if (Globals::m_Networked) {
    checkSocket();
    if (m_socketLoss.found || !m_socket || m_socket->state() != QAbstractSocket::ConnectedState) return;
    m_socket->write(bytes);
    m_socket->flush();
    return;
  }
  if (m_serialLoss.found || !m_serial || !m_serial->isOpen()) return;
  m_serial->write(bytes);
  {
    // Hands the bytes to the system now, so they leave even while no events run.
    QSignalBlocker quiet(m_serial);
    m_serial->flush();
  }
  closeSerialOnFailure();
}

bool DataIO::Open() {
  endReceivePause();
  return Globals::m_Networked ? connectSocket() : openSerial();
}

void DataIO::Close() {
  endReceivePause();
  if (Globals::m_Networked) {
    m_socketLinked = false;
    if (m_socket) m_socket->abort();
    return;
  }
  if (m_serial && m_serial->isOpen()) m_serial->close();
}

void DataIO::Flush() {
  endReceivePause();
  if (Globals::m_Networked) {
    if (m_socket && m_socket->isOpen()) {
      m_socket->flush();
      for (int i = 0; i < kFlushPulls && m_socket->state() == QAbstractSocket::ConnectedState; ++i) {
        QSignalBlocker quiet(m_socket);
        if (!m_socket->waitForReadyRead(0)) break;
      }
      m_socket->readAll();
    }
  } else if (m_serial && m_serial->isOpen()) {
    {
      QSignalBlocker quiet(m_serial);
      m_serial->flush();
    }
    m_serial->clear(QSerialPort::Input);  // also what the driver holds
    closeSerialOnFailure();
  }
  if (m_operateBuffer) m_operateBuffer->clear();
}

QString DataIO::ReadAll(Encoding encoding) {
  endReceivePause();
  QIODevice* device = activeDevice();
  if (!device) return QString();
  const QString text = decode(device->readAll(), encoding);
  if (Globals::m_Networked) m_socket->flush();
  return text;
}

QString DataIO::LookAhead(Encoding encoding) {
  endReceivePause();
  QIODevice* device = activeDevice();
  if (!device) return QString();
  return decode(device->peek(device->bytesAvailable()), encoding);
}

void DataIO::XmitWait() {
  if (Globals::m_Networked || !m_serial || !m_serial->isOpen()) return;
  int queued = 0;
  ::ioctl(m_serial->handle(), TIOCOUTQ, &queued);
  const int bps = std::max(int(m_serial->baudRate()), 300);
  const qint64 boundMs = (m_serial->bytesToWrite() + queued) * 10 * 1000 / bps + kDrainSlackMs;
  QElapsedTimer clock;
  clock.start();
  {
    QSignalBlocker quiet(m_serial);
    while (m_serial->isOpen() && m_serial->bytesToWrite() > 0 && clock.elapsed() < boundMs)
      m_serial->waitForBytesWritten(int(boundMs - clock.elapsed()));
  }
  // The driver's queue is polled rather than drained: a line that never empties must not
  // hold the program for ever.
  while (m_serial->isOpen() && ::ioctl(m_serial->handle(), TIOCOUTQ, &queued) == 0 && queued > 0 &&
         clock.elapsed() < boundMs)
    QThread::msleep(1);
  closeSerialOnFailure();
}

void DataIO::Reset() {
  endReceivePause();
  if (Globals::m_Networked || !m_serial) return;
  applySerialSettings();
}

QString DataIO::Read(int count, Encoding encoding) {
  endReceivePause();
  QIODevice* device = activeDevice();
  if (!device || count <= 0) return QString();
  const QString text = decode(device->read(count), encoding);
  if (Globals::m_Networked) m_socket->flush();
  return text;
}

int DataIO::BytesAvailable() {
  endReceivePause();
  QIODevice* device = activeDevice();
  return device ? int(device->bytesAvailable()) : 0;
}

bool DataIO::isUp() const {
  if (Globals::m_Networked) return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
  return m_serial && m_serial->isOpen();
}

void DataIO::pullPending(int ms) {
  endReceivePause();
  if (Globals::m_Networked && isUp()) {
    {
      QSignalBlocker quiet(m_socket);
      m_socket->waitForReadyRead(std::max(ms, 0));
    }
    checkSocket();
    return;
  }
  if (!Globals::m_Networked && isUp()) {
    {
      QSignalBlocker quiet(m_serial);
      m_serial->waitForReadyRead(std::max(ms, 0));
    }
    closeSerialOnFailure();
    return;
  }
  if (ms > 0) QThread::msleep(ms);
}

void DataIO::pauseReceiveEvents(QIODevice* transport, int ms) {
  if (!m_serial || transport != m_serial.data() || !m_serial->isOpen() || m_receivePaused) return;
  m_receivePaused = true;
  // A port whose buffer is full stops reading the system: the pause's first byte fills it.
  m_serial->setReadBufferSize(1);
  m_receivePause.start(ms);
}

bool DataIO::receiveEventsPaused(QIODevice* transport) const {
  return m_receivePaused && m_serial && transport == m_serial.data();
}

// ---------------------------------------------------------------------------------------------

void DataIO::endReceivePause() {
  if (!m_receivePaused) return;
  m_receivePaused = false;
  m_receivePause.stop();
  if (m_serial) m_serial->setReadBufferSize(0);  // reading the system again
}

void DataIO::releaseReceiveEvents() {
  if (!m_receivePaused) return;
  endReceivePause();
  if (m_announcing || !m_serial || !m_serial->isOpen()) return;
  // What the system holds comes in now, so that one event brings all of it; left to the port,
  // the next pause would let in a byte at a time.
  {
    QSignalBlocker quiet(m_serial);
    m_serial->waitForReadyRead(0);
  }
  closeSerialOnFailure();
  // The port raises its event only while it reads by itself: these bytes are announced here.
  if (!m_serial->isOpen() || m_serial->bytesAvailable() == 0) return;
  m_announcing = true;
  emit m_serial->readyRead();
  m_announcing = false;
}

QIODevice* DataIO::activeDevice() const {
  QIODevice* device = Globals::m_Networked ? static_cast<QIODevice*>(m_socket.data())
                                           : static_cast<QIODevice*>(m_serial.data());
  return device && device->isOpen() ? device : nullptr;
}

// Speed first, then RTS: an open port takes both at once. The modem lines of a
// pseudo-terminal refuse the ioctl, which is harmless.
void DataIO::applySerialSettings() {
  m_serial->setPortName(SerialPort);
  if (const int bps = bitsPerSecondOfRateCode(Baud)) m_serial->setBaudRate(bps);
  if (m_serial->isOpen()) {
    m_serial->setRequestToSend(RequestToSend);
    m_serial->clearError();
  }
}

bool DataIO::linkLost() {
  if (Globals::m_Networked)
    checkSocket();
  else
    closeSerialOnFailure();
  Loss& loss = Globals::m_Networked ? m_socketLoss : m_serialLoss;
  if (loss.found) logPendingLosses();
  return loss.found;
}

// ---------------------------------------------------------------------------------------------

bool DataIO::openSerial() {
  m_serialLoss = {};
  if (!m_serial) return false;
  if (m_serial->isOpen()) m_serial->close();
  applySerialSettings();
  ++m_serialOpenings;
  if (!m_serial->open(QIODevice::ReadWrite)) return false;
  // Opening raises DTR; the port's design keeps it off.
  m_serial->setDataTerminalReady(false);
  applySerialSettings();
  return true;
}

bool DataIO::connectSocket() {
  if (!m_socket) return false;
  // A socket still connecting or holding an old error would refuse a new connect.
  m_socketLinked = false;
  m_socketLoss = {};
  m_socket->abort();
  m_socketError = 0;
  QHostAddress address;
  if (!readIPv4Address(Globals::m_IP, &address) || !isValidTcpPort(double(Globals::m_PortNum))) {
    showLinkMessage(LinkMessageKind::Notice, serverNotFound());
    return false;
  }
  m_connecting = true;
  m_socket->connectToHost(address, quint16(Globals::m_PortNum));
  const qint64 start = Ticks();
  QElapsedTimer clock;
  clock.start();
  const qint64 boundMs = qint64(kConnectTicks) * 1000 / kTicksPerSecond + 20;
  for (;;) {
    if (m_socket->state() == QAbstractSocket::ConnectedState) break;
    if (ticksPassed(start, kConnectTicks - 1)) {
      showLinkMessage(LinkMessageKind::Notice, serverNotFound());
      break;
    }
    if (m_socketError != 0) {
      showLinkMessage(LinkMessageKind::Notice,
                      serverNotFound() + u'\n' + QStringLiteral("Socket Error: ") + QString::number(m_socketError));
      break;
    }
    // Only the socket's own events run meanwhile; the window is held.
    if (m_socket->state() == QAbstractSocket::UnconnectedState)
      QThread::msleep(5);
    else
      m_socket->waitForConnected(int(std::max<qint64>(boundMs - clock.elapsed(), 5)));
  }
  m_connecting = false;
  m_socketLinked = m_socket->state() == QAbstractSocket::ConnectedState;
  return m_socketLinked;
}

void DataIO::onSerialError() {
  if (!m_serial || !m_serial->isOpen() || !isPortFailure(m_serial->error())) return;
  noteLoss(m_serialLoss, serialLossLine(SerialPort, *m_serial), false);
  // Closing inside the port's own notification would pull its buffer away under it; the
  // close waits for the event loop, and a port opened again meanwhile is left alone.
  const int opening = m_serialOpenings;
  QMetaObject::invokeMethod(
      this,
      [this, opening] {
        if (m_serial && m_serialOpenings == opening) m_serial->close();
      },
      Qt::QueuedConnection);
}

// A port whose peer vanished keeps reporting readable: closing it is the only way it stops.
void DataIO::closeSerialOnFailure() {
  if (!m_serial || !m_serial->isOpen()) return;
  const QSerialPort::SerialPortError error = m_serial->error();
  if (isPortFailure(error)) {
    noteLoss(m_serialLoss, serialLossLine(SerialPort, *m_serial), true);
    m_serial->close();
  } else if (error != QSerialPort::NoError) {
    m_serial->clearError();
  }
}

void DataIO::checkSocket() {
  if (!m_socketLinked || m_connecting || !m_socket || m_socket->state() == QAbstractSocket::ConnectedState) return;
  noteLoss(m_socketLoss, connectionLossLine(), true);
}

void DataIO::noteLoss(Loss& loss, const QString& line, bool logNow) {
  if (!loss.found) {
    loss.found = true;
    loss.line = line;
  }
  if (logNow) {
    logPendingLosses();
    return;
  }
  // The log may run events (the load window's does): never inside the medium's notification.
  QMetaObject::invokeMethod(this, [this] { logPendingLosses(); }, Qt::QueuedConnection);
}

void DataIO::logPendingLosses() {
  for (Loss* loss : {&m_serialLoss, &m_socketLoss}) {
    if (!loss->found || loss->logged) continue;
    loss->logged = true;
    Globals::SetStatusText(loss->line, false);
  }
}
