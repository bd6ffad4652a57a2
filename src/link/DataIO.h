// The one path between the program and the amplifier: bytes over the serial port or the TCP socket.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QSerialPort;
class QTcpSocket;

// The serial facility's rate codes and the speeds they stand for, fastest first (the probe
// sweeps them in this order: a slow trial would answer a fast probe's bytes with line noise).
struct RateCode {
  int code;
  int bps;
};
inline constexpr RateCode kRateCodes[] = {{15, 230400}, {14, 115200}, {13, 57600}, {12, 38400},
                                          {10, 19200},  {8, 9600},    {6, 4800}};

// The speed a rate code stands for (6 is 4800 ... 15 is 230400); 0 when code is none of them.
int bitsPerSecondOfRateCode(int code);
// The rate code of a speed in bit/s; 0 when no code stands for it.
int rateCodeOfBitsPerSecond(int bps);

// What the link works through. The main window owns all three; the link keeps guarded
// pointers, so a medium deleted first simply reads as absent.
struct LinkMedia {
  QSerialPort* serial = nullptr;
  QTcpSocket* socket = nullptr;
  QString* operateBuffer = nullptr;  // the text the shell routes out of the receive events, emptied by Flush
};

// Each operation looks at Globals::m_Networked when it is called and acts on the serial port
// (false) or the socket (true). Text goes out one byte per character (Latin-1) and comes back
// one character per byte unless UTF-8 is asked for. Received bytes wait in the medium's own
// buffer; the link's sleep (sleepWithoutEvents) pulls what the system holds into it without
// raising the medium's signals, so the receive handlers never see data a synchronous reader
// is waiting for. The shared link, which every module talks through, is the first one created
// or the one that claimed it last (the main window claims its DataIO1).
class DataIO : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool RequestToSend MEMBER RequestToSend)
  Q_PROPERTY(int Baud MEMBER Baud)
  Q_PROPERTY(QString SerialPort MEMBER SerialPort)

public:
  enum Encoding { NoEncoding, Utf8 };

  explicit DataIO(QObject* parent = nullptr);
  ~DataIO() override;

  // The link the modules talk through (the main window's DataIO1); nullptr when none exists.
  static DataIO* shared();
  // Makes this link the shared one (and its sleep the program's link sleep).
  void makeShared();

  void setMedia(const LinkMedia& media);
  QSerialPort* serialMedium() const;
  QTcpSocket* socketMedium() const;

  // ---- the link's serial settings, handed to the port by Open and Reset ----
  QString SerialPort;          // device path of the port ("/dev/ttyUSB0"); empty for none
  bool RequestToSend = false;  // the RTS line
  int Baud = 0;                // rate code; 0 keeps the port's own speed

  // ---- operations ----
  void Write(const QString& text);
  // Serial: opens SerialPort at Baud. Network: connects to Globals::m_IP and m_PortNum and
  // waits at most 120 ticks; a failure is shown to the user ("Server not found on ...").
  bool Open();
  void Close();
  // Discards everything received so far, also what the system still holds, and empties the
  // routed receive buffer (LinkMedia::operateBuffer).
  void Flush();
  QString ReadAll(Encoding encoding = NoEncoding);
  QString LookAhead(Encoding encoding = NoEncoding);
  // Serial: returns once every byte written has left the port (bounded by the line speed).
  void XmitWait();
  // Serial: hands RequestToSend, SerialPort and Baud to the open port again.
  void Reset();
  QString Read(int count, Encoding encoding = NoEncoding);
  int BytesAvailable();

  // ---- link state for the program's own checks ----
  // The socket's error since the last connect as a code; 0 only when there is none.
  int socketErrorCode() const { return m_socketError; }
  // The active medium is open (serial) or connected (network).
  bool isUp() const;
  // Waits up to ms for bytes on the active medium and moves them into its buffer without
  // raising its signals; sleeps ms when the medium is down. This is the link's sleep hook.
  void pullPending(int ms);

  // ---- pacing the receive events ----
  // Over a serial line the bytes of a reply come one at a time, and each would wake the program
  // on its own. Once the receive event of transport (the serial port) has been handled, the port
  // raises no new one for kReceivePauseMs: what arrives meanwhile waits in the system and comes
  // in one event when the pause ends. A synchronous reader is never held up: every read, look,
  // wait, flush, open and close of the link ends a pause first. Other transports are not paced.
  // A reader that knows when it next needs the bytes can ask for a longer pause and end it then
  // with releaseReceiveEvents.
  static constexpr int kReceivePauseMs = 10;
  void pauseReceiveEvents(QIODevice* transport, int ms = kReceivePauseMs);
  // True while a pause holds the serial port's receive events; its handler leaves the bytes alone.
  bool receiveEventsPaused(QIODevice* transport) const;
  // Ends a pause now: what the system holds comes in, in one receive event raised before this
  // returns. Without a pause it does nothing.
  void releaseReceiveEvents();

  // ---- losing the link ----
  // True once the active medium has failed under the program since it was last opened: the
  // serial port refused a write or failed a read (and was closed), or the connection's peer
  // dropped it. The loss is logged once, with the reason the medium gave first ("Lost the
  // serial port " + name + ": " + reason, "Lost the connection to " + address + ":" + port),
  // at the latest before this first returns true; the next Open starts afresh. Nothing more is
  // written into a lost medium, so whoever waits for an answer stops once this holds.
  bool linkLost();

private:
  struct Loss {
    bool found = false;
    bool logged = false;
    QString line;  // what the log is told
  };
  QIODevice* activeDevice() const;
  void applySerialSettings();
  bool openSerial();
  bool connectSocket();
  void onSerialError();
  void closeSerialOnFailure();
  // Notices a connection that ended without the program closing it.
  void checkSocket();
  // Records a loss (the first line holds); it is logged at once, or from the event loop when
  // found inside the medium's own notification.
  void noteLoss(Loss& loss, const QString& line, bool logNow);
  void logPendingLosses();
  void endReceivePause();

  QPointer<QSerialPort> m_serial;
  QPointer<QTcpSocket> m_socket;
  QString* m_operateBuffer = nullptr;
  int m_socketError = 0;
  int m_serialOpenings = 0;  // counts opens, so a close queued for an old failure skips a new port
  bool m_connecting = false;
  bool m_socketLinked = false;  // connected by Open and not closed by the program since
  Loss m_serialLoss;
  Loss m_socketLoss;
  QTimer m_receivePause;
  bool m_receivePaused = false;
  bool m_announcing = false;  // raising the receive event for bytes taken in during a pause
};
