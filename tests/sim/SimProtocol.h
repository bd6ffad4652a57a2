// How the simulated amplifier understands bytes: one protocol per mode, fed byte by byte on the
// simulator's thread; the text protocol looks its commands up in a per-mode command table.
#pragma once

#include <QByteArray>
#include <QList>
#include <functional>
#include <memory>
#include <optional>

#include "SimTypes.h"

// What a protocol or command handler may touch. It is only valid during the call it is given to,
// on the simulator's thread, with the simulator locked: never call AmpSimulator from inside.
class SimContext {
 public:
  virtual ~SimContext() = default;
  // Changing mode or baudRate here takes effect from the next received byte.
  virtual AmpState& state() = 0;
  // Sends bytes to the program over the transport the command came from (faults and pacing apply).
  virtual void reply(const QByteArray& bytes) = 0;
  // As reply, but the bytes leave delayMs later: a reply in pieces with pauses between them.
  virtual void replyAfter(const QByteArray& bytes, double delayMs) {
    (void)delayMs;
    reply(bytes);
  }
  virtual SimTransport transport() const = 0;
  virtual double nowMs() const = 0;
  // The fault switchboard, for commands whose own faults act on the line; null when there is none.
  virtual SimFaults* faults() { return nullptr; }
  // Tells the fault switchboard that the amplifier got this far (after queuing its answer).
  virtual void reached(SimMilestone milestone) { (void)milestone; }
};

// A mode's protocol. One instance per transport; a fresh one is made when the mode changes.
class SimProtocol {
 public:
  virtual ~SimProtocol() = default;
  virtual void receive(char byte, SimContext& ctx) = 0;
  // Bytes arrived at a speed other than the amplifier's: it saw only line noise.
  virtual void lineNoise(SimContext& ctx) { (void)ctx; }
};

using SimProtocolFactory = std::function<std::unique_ptr<SimProtocol>()>;

// A command's action: gets the value (the text between mnemonic and ";") and returns the reply,
// an empty reply for none, or nullopt when the amplifier does not understand this form.
using SimCommandHandler = std::function<std::optional<QByteArray>(SimContext& ctx, const QByteArray& value)>;

// The commands of one mode. A command's body is matched against the longest mnemonic it starts
// with, so "^crA5;" finds "cr" with value "A5" even though hex digits are letters.
class SimCommandTable {
 public:
  void add(const QByteArray& mnemonic, SimCommandHandler handler, Qt::CaseSensitivity cs = Qt::CaseInsensitive);
  // The handler for body (what lies between "^" and ";"), with value set to the rest; null if none.
  const SimCommandHandler* find(const QByteArray& body, QByteArray* value) const;

 private:
  struct Entry {
    QByteArray mnemonic;
    Qt::CaseSensitivity cs;
    SimCommandHandler handler;
  };
  QList<Entry> m_entries;
};

// The main firmware's (and boot loader's) text framing: "^" mnemonic [value] ";", several per write.
class CommandProtocol : public SimProtocol {
 public:
  explicit CommandProtocol(const SimCommandTable* table) : m_table(table) {}
  void receive(char byte, SimContext& ctx) override;
  void lineNoise(SimContext& ctx) override;

  // Longer than any command the amplifier knows: such input is dropped, not collected forever.
  static constexpr int kMaxCommandLength = 1024;
  // Bare ";" closer together than this belong to one burst.
  static constexpr double kEmptyBurstGapMs = 10.0;

 private:
  void execute(SimContext& ctx);
  void emptyCommand(SimContext& ctx);

  const SimCommandTable* m_table;
  QByteArray m_pending;
  double m_lastEmptyMs = -1e9;
};
