// The simulated configuration memory: its commands, their checks and faults, and its image on disk.
#include "ConfigMemory.h"

#include <QFile>
#include <QList>

namespace {

constexpr int kAddressDigits = 8;
constexpr int kHeaderDigits = 10;  // address and count
constexpr int kMaxCount = 0xFF;

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Every pair of digits as a byte; false when a character is no hex digit or one is left over.
bool hexBytes(const QByteArray& digits, QByteArray* out) {
  if (digits.size() % 2) return false;
  out->clear();
  for (qsizetype i = 0; i < digits.size(); i += 2) {
    // Digits are taken in pairs, high one first. On a bad pair, out keeps the bytes read so far,
    // so callers must not use it after false.
    const int high = hexDigit(digits[i]), low = hexDigit(digits[i + 1]);
    if (high < 0 || low < 0) return false;
    out->append(char(high * 16 + low));
  }
  return true;
}

// The sum wraps at 256. Requests and replies carry a check byte that brings the sum over address,
// count, data and itself to 0.
quint8 sumOf(const QByteArray& bytes) {
  quint8 sum = 0;
  for (char c : bytes) sum = quint8(sum + quint8(c));
  return sum;
}

QByteArray addressBytes(quint32 address) {
  QByteArray out;
  for (int shift : {24, 16, 8, 0}) out.append(char(address >> shift));
  return out;
}

QByteArray hex(const QByteArray& bytes, bool lower) {
  const QByteArray digits = bytes.toHex();
  return lower ? digits : digits.toUpper();
}

// Splits "AAAAAAAACC..." into address, count and the bytes after them (data and check byte).
bool parseRequest(const QByteArray& value, quint32* address, int* count, QByteArray* rest) {
  QByteArray bytes;
  // The shortest request is a header and its check byte. Reading 16 bytes at 0x100 is
  // "0000010010EF": 0x01 + 0x10 + 0xEF = 0x100, which wraps to 0.
  if (value.size() < kHeaderDigits + 2 || !hexBytes(value, &bytes)) return false;
  if (sumOf(bytes) != 0) return false;
  *address = quint32(quint8(bytes[0])) << 24 | quint32(quint8(bytes[1])) << 16 | quint32(quint8(bytes[2])) << 8 |
             quint32(quint8(bytes[3]));
  *count = quint8(bytes[4]);
  *rest = bytes.mid(5);
  return true;
}

}  // namespace

SimConfigMemory::SimConfigMemory() : m_memory(pattern()) {}

QByteArray SimConfigMemory::pattern() {
  QByteArray out(kSize, '\0');
  // The factor 7 shifts each 256-byte page against the one before: address 0 holds 0x00, address
  // 0x100 holds 0x07. The pattern repeats every 0x10000 bytes.
  for (int a = 0; a < kSize; ++a) out[a] = char((a + (a >> 8) * 7) & 0xFF);
  return out;
}

void SimConfigMemory::fill(char byte) {
  // The lock lets a test change the memory while the simulator's thread serves commands from it.
  std::lock_guard lock(m_mutex);
  m_memory.fill(byte);
}

void SimConfigMemory::fillPattern() {
  std::lock_guard lock(m_mutex);
  m_memory = pattern();
}

void SimConfigMemory::setContents(const QByteArray& bytes, quint32 address) {
  std::lock_guard lock(m_mutex);
  if (address >= quint32(kSize)) return;
  // Bytes past the end are cut off, so the memory keeps its size: of 16 bytes set at 0x3FFF8, the
  // first 8 are stored.
  const qsizetype n = std::min<qsizetype>(bytes.size(), kSize - qsizetype(address));
  m_memory.replace(qsizetype(address), n, bytes.left(n));
}

QByteArray SimConfigMemory::contents() const {
  std::lock_guard lock(m_mutex);
  return m_memory;
}

// A range that runs past the end gives fewer bytes than asked.
QByteArray SimConfigMemory::read(quint32 address, int count) const {
  std::lock_guard lock(m_mutex);
  return m_memory.mid(qsizetype(address), count);
}

void SimConfigMemory::setLowerCaseDigits(bool on) {
  std::lock_guard lock(m_mutex);
  m_lowerCase = on;
}

void SimConfigMemory::setUpperCaseEcho(bool on) {
  std::lock_guard lock(m_mutex);
  m_upperEcho = on;
}

void SimConfigMemory::setFaults(const SimConfigMemoryFaults& faults) {
  std::lock_guard lock(m_mutex);
  m_faults = faults;
}

SimConfigMemoryFaults SimConfigMemory::faults() const {
  std::lock_guard lock(m_mutex);
  return m_faults;
}

void SimConfigMemory::setConfigFlushHook(std::function<void()> hook) {
  std::lock_guard lock(m_mutex);
  m_flushHook = std::move(hook);
}

int SimConfigMemory::configFlushes() const {
  std::lock_guard lock(m_mutex);
  return m_flushes;
}

QList<quint32> SimConfigMemory::readAddresses() const {
  std::lock_guard lock(m_mutex);
  return m_reads;
}

QList<quint32> SimConfigMemory::writtenAddresses() const {
  std::lock_guard lock(m_mutex);
  return m_writes;
}

int SimConfigMemory::rejectedWrites() const {
  std::lock_guard lock(m_mutex);
  return m_rejected;
}

int SimConfigMemory::powerOffs() const {
  std::lock_guard lock(m_mutex);
  return m_powerOffs;
}

int SimConfigMemory::powerOns() const {
  std::lock_guard lock(m_mutex);
  return m_powerOns;
}

// Resets the counts and address lists only; contents, faults and the hook stay.
void SimConfigMemory::clearLog() {
  std::lock_guard lock(m_mutex);
  m_flushes = m_rejected = m_powerOffs = m_powerOns = 0;
  m_reads.clear();
  m_writes.clear();
}

bool SimConfigMemory::loadFile(const QString& path, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = path + ": " + file.errorString();
    return false;
  }
  const QByteArray bytes = file.readAll();
  if (!bytes.contains("MEM4 ")) {
    if (bytes.size() > kSize) {
      if (error) *error = path + ": larger than the memory (0x40000 bytes)";
      return false;
    }
    // A raw image shorter than the memory replaces only its beginning.
    setContents(bytes);
    return true;
  }
  // A configuration file: "MEM4 " + address + " " + count + " " + data on each line.
  for (QByteArray line : bytes.split('\r')) {
    // Splitting at the carriage return leaves a line feed at the front of the next line, which
    // trimming removes.
    line = line.trimmed();
    if (!line.toUpper().startsWith("MEM4 ")) continue;
    const QList<QByteArray> fields = line.split(' ');
    bool ok = false;
    // A missing field comes back empty from value(), so the conversion fails and the line is
    // reported.
    const quint32 address = fields.value(1).toUInt(&ok, 16);
    QByteArray data;
    if (fields.size() < 4 || !ok || !hexBytes(fields[3], &data)) {
      if (error) *error = path + ": unreadable line " + QString::fromLatin1(line.left(20));
      return false;
    }
    // Each line is stored as it is read, so the lines before an unreadable one have already taken
    // effect when loading fails.
    setContents(data, address);
  }
  return true;
}

bool SimConfigMemory::dumpFile(const QString& path, QString* error) const {
  QFile file(path);
  // contents() holds the lock just for its copy, so the file is written without blocking the
  // simulator.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(contents()) != kSize) {
    if (error) *error = path + ": " + file.errorString();
    return false;
  }
  return true;
}

void SimConfigMemory::addCommands(SimCommandTable& table) {
  table.add("er", [this](SimContext&, const QByteArray& value) { return readCommand(value); });
  // The write is the one memory command in upper case.
  table.add("EW", [this](SimContext&, const QByteArray& value) { return writeCommand(value); }, Qt::CaseSensitive);
  table.add("cf", [this](SimContext&, const QByteArray& value) { return configFlush(value); });

  // The power cycle: the table's own power command, with its faults and counts around it.
  QByteArray unused;
  // The existing handler has to be found and copied before the add below can replace it, so the
  // table's own power command must be registered before this function runs.
  const SimCommandHandler* found = table.find("on", &unused);
  SimCommandHandler prior = found ? *found : SimCommandHandler();
  table.add("on", [this, prior](SimContext& ctx, const QByteArray& value) -> std::optional<QByteArray> {
    // The earlier handler runs before the lock is taken, so it may use this object itself.
    std::optional<QByteArray> answer = prior ? prior(ctx, value) : std::optional<QByteArray>(QByteArray());
    SimFaults* lineFaults = ctx.faults();
    std::lock_guard lock(m_mutex);
    if (value == "0") {
      ++m_powerOffs;
      // A negative time silences the amplifier with no end set, a positive one for that many
      // milliseconds, and 0 not at all.
      if (lineFaults && m_faults.silentAfterPowerOffMs < 0) lineFaults->silent = true;
      if (lineFaults && m_faults.silentAfterPowerOffMs > 0)
        lineFaults->silentUntilMs = ctx.nowMs() + m_faults.silentAfterPowerOffMs;
    } else if (value == "1") {
      ++m_powerOns;
      // The limit is the answer's own length, so the program gets all of it before the connection
      // drops.
      if (lineFaults && m_faults.dropTcpAfterPowerOn && ctx.transport() == SimTransport::Tcp && answer)
        lineFaults->hangUpAfterSent = int(answer->size());
    }
    return answer;
  });
}

std::optional<QByteArray> SimConfigMemory::readCommand(const QByteArray& value) {
  quint32 address = 0;
  int count = 0;
  QByteArray rest;
  // A malformed request is not one the amplifier knows.
  if (value.size() != kHeaderDigits + 2 || !parseRequest(value, &address, &count, &rest)) return std::nullopt;
  std::lock_guard lock(m_mutex);
  // Logged before the range check, so the list also shows well-formed reads beyond the memory.
  m_reads.append(address);
  // The sum is made in 64 bits: 0xFFFFFFF0 plus 32 would wrap to 16 in 32 bits and pass.
  if (qint64(address) + count > kSize) return std::nullopt;
  // A negative readFaultAddress applies the fault to every read.
  const bool faulty = m_faults.read != SimReadFault::None &&
                      (m_faults.readFaultAddress < 0 || m_faults.readFaultAddress == qint64(address));
  const SimReadFault fault = faulty ? m_faults.read : SimReadFault::None;
  if (fault == SimReadFault::NoReply) return QByteArray();

  quint32 replyAddress = address;
  // The reply is for the range that follows, wrapping to the start of the memory, and its check
  // byte is right, so only the echoed address gives it away.
  if (fault == SimReadFault::ForeignAddress) replyAddress = (address + quint32(count)) % quint32(kSize);
  const QByteArray data = m_memory.mid(qsizetype(replyAddress), count);
  const QByteArray header = addressBytes(replyAddress) + char(count);
  // Header 00 00 01 00 02 with data 10 20 sums to 0x33, so the check byte is 0xCD.
  quint8 check = quint8(0 - sumOf(header + data));
  QByteArray dataDigits = hex(data, m_lowerCase);
  if (fault == SimReadFault::NonHexPair && count > 0) {
    // Read leniently "0G" is 0x00: the check byte fits that reading, not the digits.
    check = quint8(check + quint8(data[0]));
    dataDigits.replace(0, 2, "0G");
  }
  if (fault == SimReadFault::WrongCheckByte) check = quint8(check + 1);
  // Losing or gaining one digit leaves an odd number of them, while the check byte still fits the
  // full data.
  if (fault == SimReadFault::OneShort) dataDigits.chop(1);
  if (fault == SimReadFault::OneLong) dataDigits.append('0');
  return QByteArray(m_upperEcho ? "^ER" : "^er") + hex(header, m_lowerCase) + dataDigits +
         hex(QByteArray(1, char(check)), m_lowerCase) + ';';
}

std::optional<QByteArray> SimConfigMemory::writeCommand(const QByteArray& value) {
  quint32 address = 0;
  int count = 0;
  QByteArray rest;
  std::lock_guard lock(m_mutex);
  // rest still holds the check byte, hence count + 1. Unlike a bad read, a bad write is met with
  // silence and shows only in the rejected count.
  if (!parseRequest(value, &address, &count, &rest) || rest.size() != count + 1 || count > kMaxCount ||
      qint64(address) + count > kSize) {
    ++m_rejected;
    return QByteArray();
  }
  // Such a write is neither stored nor logged, and it does not count as rejected.
  if (m_faults.writesUnansweredFrom >= 0 && qint64(address) >= m_faults.writesUnansweredFrom) return QByteArray();
  m_memory.replace(qsizetype(address), count, rest.left(count));
  m_writes.append(address);
  // Tested after storing and logging: the memory has changed although the program hears nothing.
  if (m_faults.writeAnswerLostAt == qint64(address)) return QByteArray();
  return QByteArray("^EW;");
}

std::optional<QByteArray> SimConfigMemory::configFlush(const QByteArray& value) {
  if (!value.isEmpty()) return std::nullopt;
  std::function<void()> hook;
  {
    std::lock_guard lock(m_mutex);
    ++m_flushes;
    // Copied under the lock and called after its release, so the hook can call this object's
    // locking methods without a deadlock.
    hook = m_flushHook;
  }
  if (hook) hook();
  return QByteArray();  // no answer
}
