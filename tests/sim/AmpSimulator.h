// The QLX3742 simulator that tests talk to: serves a pseudo-terminal and TCP on its own thread,
// paces its line like a real one, logs what it receives and misbehaves on demand.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <memory>

#include "SimProtocol.h"
#include "SimTypes.h"

// Every public operation is thread-safe and none needs the caller's event loop: the simulator runs
// on a thread of its own, so a program that blocks the GUI thread still gets its answers.
// The waits (waitFor...) do run the calling thread's events, so Qt ports of the caller can write.
class SimConfigMemory;

class AmpSimulator {
 public:
  AmpSimulator();
  ~AmpSimulator();
  AmpSimulator(const AmpSimulator&) = delete;
  AmpSimulator& operator=(const AmpSimulator&) = delete;

  // --- Where it serves ---
  bool startPty(QString* error = nullptr);
  QString ptyPath() const;  // the slave device the program opens; empty when none
  // Keeps a symbolic link pointed at the current slave, also across restorePty().
  bool setPtyLink(const QString& linkPath, QString* error = nullptr);
  bool startTcp(quint16 port = 0, QString* error = nullptr);  // 127.0.0.1; 0 chooses a free port
  quint16 tcpPort() const;
  bool isTcpConnected() const;
  // Pty: the master is closed, the program's port gets an error. TCP: the connection is dropped
  // (the listener stays, so the program may connect again).
  void hangUp(SimTransport transport);
  bool restorePty(QString* error = nullptr);  // a new pair after a hang-up (a new slave path)
  int programLineSpeed() const;               // bit/s the program set on the pty; 0 unknown

  // --- The amplifier ---
  void setMode(SimMode mode);
  SimMode mode() const;
  void setBaudRate(int bps);
  int baudRate() const;
  void setRevision(const QByteArray& revision);  // as reported, e.g. "01.25"
  void setSerialNumber(const QByteArray& serial);  // as reported, e.g. "01234"
  void setUnknownCommandReply(const QByteArray& reply);
  void setEmptyCommandReply(const QByteArray& reply, bool burstAnsweredOnce = true);
  AmpState state() const;
  void updateState(const std::function<void(AmpState&)>& change);

  // The configuration memory ("^er", "^EW", "^cf;", the reset's power cycle; ConfigMemory.h).
  SimConfigMemory& configMemory();

  // --- Protocols: the text commands of each mode, or a whole byte protocol for a mode ---
  // The boot loader mode runs the boot ROM (BootRom.h) unless a test replaces its protocol;
  // the main firmware's "^ld;" hands over to it and the boot ROM's "R" returns.
  void addCommand(SimMode mode, const QByteArray& mnemonic, SimCommandHandler handler,
                  Qt::CaseSensitivity cs = Qt::CaseInsensitive);
  void setProtocol(SimMode mode, SimProtocolFactory factory);

  // --- Line timing (10 bits per byte at the amplifier's speed) ---
  void setPacing(SimTransport transport, SimPacing pacing);  // defaults: pty Bytewise, TCP WholeReply
  void setInputPacing(bool on);  // received bytes reach the protocol at line rate (default on)
  // The pty's speed rule (default on): bytes the program wrote at a speed other than the
  // amplifier's are line noise to it, and its replies reach a program whose side is at another
  // speed as wrong bytes (never ";" or "^"), as a real UART would read them.
  void setSpeedRule(bool on);

  // --- Faults ---
  void setFaults(const SimFaults& faults);
  SimFaults faults() const;
  void clearFaults();
  void setSilent(bool silent);
  void setReplyDelay(int ms);
  void setGarbage(SimGarbage where, const QByteArray& bytes = {});  // empty bytes: random ones
  void dropFromNextReply(const QList<int>& positions);
  void hangUpAfterReceived(int count);
  void hangUpAfterSent(int count);  // in the middle of a reply: the program gets part of it
  // Once count more image blocks have been acknowledged, or poll batches answered, and that
  // answer has left the line and been read; nothing that arrives after it is answered.
  void hangUpAfterBlocks(int count);
  void hangUpAfterBatches(int count);
  // The amplifier stops answering once count more image blocks have been acknowledged.
  void silentAfterBlocks(int count);
  // The next count reply bytes leave as usual and the rest waits until releaseHeldReply, which
  // lets it go on at line rate as if the pause had not been.
  void holdAfterSent(int count);
  void releaseHeldReply();

  // --- Log ---
  QList<SimWrite> writes() const;
  QByteArray receivedBytes() const;  // everything received since the last clearLog()
  QByteArray sentBytes() const;      // everything that has left the simulator's line
  void clearLog();
  double elapsedMs() const;
  bool waitForReceived(qsizetype count, int timeoutMs) const;
  bool waitForText(const QByteArray& text, int timeoutMs) const;
  // Until nothing is left to deliver or send (a delayed reply counts as pending).
  bool waitUntilIdle(int timeoutMs) const;
  // Called on the simulator's thread (locked: it must not call back) for each chunk received and
  // each reply put on the line (received false; ms is when it starts to leave).
  void setTraceHandler(std::function<void(const SimWrite& chunk, bool received)> handler);

 private:
  struct Private;
  std::unique_ptr<Private> d;
};
