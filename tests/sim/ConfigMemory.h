// The simulated amplifier's configuration memory: "^er" reads, "^EW" writes, "^cf;", the power cycle of a reset, and their faults.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <mutex>

#include "SimProtocol.h"

// How a read reply misbehaves on demand.
enum class SimReadFault {
  None,
  NoReply,         // the read is not answered
  OneShort,        // one data digit missing (143 characters for 64 bytes)
  OneLong,         // one data digit too many (145 characters)
  WrongCheckByte,  // the check byte one off
  ForeignAddress,  // answers for the next block's address (its own data, a sound check byte)
  NonHexPair,      // the first data pair is "0G", the check byte as if it read 0x00
};

struct SimConfigMemoryFaults {
  SimReadFault read = SimReadFault::None;
  qint64 readFaultAddress = -1;       // only the read of this address misbehaves; -1: every read
  qint64 writesUnansweredFrom = -1;   // writes at or above this address are neither stored nor answered
  qint64 writeAnswerLostAt = -1;      // the write of this address is stored, but its answer never comes
  // After "^on0;": 0 answers at once; > 0 answers nothing for this many ms; -1 nothing, for good.
  int silentAfterPowerOffMs = 0;
  bool dropTcpAfterPowerOn = false;   // over TCP the connection goes once "^on1;" is answered
};

// Thread-safe: tests fill and read it from their thread while the simulator's thread serves the
// commands. Its hook runs on the simulator's thread, unlocked, and must not call AmpSimulator.
class SimConfigMemory {
 public:
  static constexpr int kSize = 0x40000;

  SimConfigMemory();

  // ---- contents ----
  void fill(char byte);
  void fillPattern();                 // pattern(), the memory's content at start
  static QByteArray pattern();        // byte at a: (a + a / 256 * 7) mod 256
  // Copies bytes in at address; what lies beyond the memory's end is dropped.
  void setContents(const QByteArray& bytes, quint32 address = 0);
  QByteArray contents() const;
  QByteArray read(quint32 address, int count) const;

  // ---- reply style ----
  void setLowerCaseDigits(bool on);    // the digits of read replies in lower case
  void setUpperCaseEcho(bool on);      // read replies begin "^ER" instead of "^er"

  // ---- faults ----
  void setFaults(const SimConfigMemoryFaults& faults);
  SimConfigMemoryFaults faults() const;

  // ---- what happened ----
  // Called for every "^cf;" received, after it is counted.
  void setConfigFlushHook(std::function<void()> hook);
  int configFlushes() const;
  QList<quint32> readAddresses() const;     // every read answered or not, in order
  QList<quint32> writtenAddresses() const;  // every write stored, in order
  int rejectedWrites() const;               // malformed writes (bad length, digits or check byte)
  int powerOffs() const;
  int powerOns() const;
  void clearLog();

  // ---- files, for qlxsim ----
  // A raw image of up to kSize bytes, or a configuration file whose MEM4 lines are loaded.
  bool loadFile(const QString& path, QString* error = nullptr);
  bool dumpFile(const QString& path, QString* error = nullptr) const;  // the raw image

  // Adds "er", "EW", "cf" and the power cycle around the table's "on" to the main firmware's table.
  void addCommands(SimCommandTable& table);

 private:
  std::optional<QByteArray> readCommand(const QByteArray& value);
  std::optional<QByteArray> writeCommand(const QByteArray& value);
  std::optional<QByteArray> configFlush(const QByteArray& value);

  mutable std::mutex m_mutex;
  QByteArray m_memory;
  bool m_lowerCase = false;
  bool m_upperEcho = false;
  SimConfigMemoryFaults m_faults;
  std::function<void()> m_flushHook;
  int m_flushes = 0;
  QList<quint32> m_reads;
  QList<quint32> m_writes;
  int m_rejected = 0;
  int m_powerOffs = 0;
  int m_powerOns = 0;
};
