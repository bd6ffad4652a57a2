// The QLX3742 simulator: one I/O thread polls the pty master, the TCP listener and its client, and
// moves bytes through line pacing, the mode's protocol and the fault switchboard.
#include "AmpSimulator.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <limits>
#include <map>
#include <mutex>
#include <thread>

#include "AmpClock.h"
#include "FrontPanel.h"
#include "TunerMemories.h"
#include "BootRom.h"
#include "EditorSettings.h"
#include "ConfigMemory.h"
#include "ConfigReset.h"
#include "SimPorts.h"
#include "StartingCommands.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kBitsPerByte = 10.0;  // start bit, eight data bits, stop bit
// Shorter sleeps than this only burn the processor; the bytes then leave a little bunched.
constexpr double kMinSleepUs = 200.0;
// Bytes written to the pty master reach the slave's side after a moment.
constexpr double kPtyCarryUs = 20000.0;
// Replies nobody reads pile up no further than this.
constexpr qsizetype kMaxUnsentBytes = 1 << 20;

struct InByte {
  char byte;
  double dueUs;
  bool noise;  // arrived at a speed other than the amplifier's
};

struct OutItem {
  double releaseUs;
  QByteArray bytes;
};

// One link end (the pty master or the TCP client) with its line in both directions.
struct Endpoint {
  explicit Endpoint(SimTransport t) : transport(t) {}
  SimTransport transport;
  int fd = -1;
  std::deque<InByte> input;  // received, not yet seen by the protocol
  double inputFreeUs = 0;    // when the last queued received byte has come off the line
  std::deque<OutItem> output;
  double lineFreeUs = 0;     // when the last reply's last byte has left the line
  double headStartUs = -1;   // when the reply at the head of the output began to leave
  qsizetype headSent = 0;
  QByteArray wire;           // due bytes the kernel has not taken yet
  std::unique_ptr<SimProtocol> protocol;
  SimMode protocolMode = SimMode::MainFirmware;
  bool hangUpWhenWritten = false;  // the wire holds the last bytes before a hang-up
  bool hangUpWhenAnswered = false; // hang up once every queued reply has left and been read
  double answeredUs = -1;          // when the last of them left

  void reset() {
    fd = -1;
    hangUpWhenWritten = false;
    hangUpWhenAnswered = false;
    answeredUs = -1;
    input.clear();
    output.clear();
    wire.clear();
    headStartUs = -1;
    headSent = 0;
    protocol.reset();
  }
  bool idle() const { return input.empty() && output.empty() && wire.isEmpty(); }
};

int index(SimTransport t) { return t == SimTransport::Pty ? 0 : 1; }

}  // namespace

struct AmpSimulator::Private {
  mutable std::mutex mutex;
  mutable std::condition_variable changed;
  const Clock::time_point start = Clock::now();
  std::thread thread;
  bool quit = false;
  int wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);

  AmpState state;
  SimFaults faults;
  SimConfigMemory configMemory;
  std::map<SimMode, std::unique_ptr<SimCommandTable>> tables;
  std::map<SimMode, SimProtocolFactory> factories;
  SimPacing pacing[2] = {SimPacing::Bytewise, SimPacing::WholeReply};
  bool inputPacing = true;
  bool speedRule = true;
  bool holding = false;  // a reply waits on the line for releaseHeldReply

  PtyPair pty;
  QString ptyLink;
  Endpoint ptyEnd{SimTransport::Pty};
  int listenFd = -1;
  quint16 port = 0;
  Endpoint tcpEnd{SimTransport::Tcp};

  QList<SimWrite> log;
  QByteArray received;
  QByteArray sent;
  std::function<void(const SimWrite&, bool)> trace;

  double nowUs() const { return std::chrono::duration<double, std::micro>(Clock::now() - start).count(); }
  double byteTimeUs() const { return kBitsPerByte * 1e6 / std::max(state.baudRate, 1); }

  void wake() const {
    const quint64 one = 1;
    (void)!::write(wakeFd, &one, sizeof one);
  }
  void ensureThread() {
    if (!thread.joinable()) thread = std::thread([this] { run(); });
  }
  SimCommandTable& table(SimMode mode) {
    auto& t = tables[mode];
    if (!t) t = std::make_unique<SimCommandTable>();
    return *t;
  }

  // What a protocol sees of the simulator while it handles a byte from ep.
  class EndpointContext : public SimContext {
   public:
    EndpointContext(Private& d, Endpoint& ep) : m_d(d), m_ep(ep) {}
    AmpState& state() override { return m_d.state; }
    void reply(const QByteArray& bytes) override { m_d.queueReply(m_ep, bytes); }
    void replyAfter(const QByteArray& bytes, double delayMs) override { m_d.queueReply(m_ep, bytes, delayMs); }
    SimTransport transport() const override { return m_ep.transport; }
    double nowMs() const override { return m_d.nowUs() / 1000.0; }
    SimFaults* faults() override { return &m_d.faults; }
    void reached(SimMilestone milestone) override { m_d.reached(m_ep, milestone); }

   private:
    Private& m_d;
    Endpoint& m_ep;
  };

  void run();
  double nextDueUs(double now) const;
  void readFrom(Endpoint& ep, int firstSpeed = -1);
  void arrival(Endpoint& ep, QByteArray bytes, int speed);
  bool wrongSpeed(int programSpeed) const { return speedRule && programSpeed != state.baudRate; }
  void deliverInput(Endpoint& ep);
  SimProtocol& protocolFor(Endpoint& ep);
  void queueReply(Endpoint& ep, const QByteArray& bytes, double extraDelayMs = 0);
  void reached(Endpoint& ep, SimMilestone milestone);
  // Every reply has left and the program has read it: a pty hang-up throws away what the
  // program has not read, also what the system is still carrying to its side. Over TCP what
  // was sent stays readable after the close.
  bool answerTaken(Endpoint& ep) {
    if (!ep.output.empty() || !ep.wire.isEmpty()) {
      ep.answeredUs = -1;
      return false;
    }
    if (ep.transport == SimTransport::Tcp) return true;
    const double now = nowUs();
    if (ep.answeredUs < 0) ep.answeredUs = now;
    return now - ep.answeredUs >= kPtyCarryUs && ptyUnread(pty.guard) == 0;
  }
  QByteArray garbage() const;
  void sendOutput(Endpoint& ep);
  void writeWire(Endpoint& ep);
  void acceptClient();
  void closeEndpoint(Endpoint& ep);
  bool openPty(QString* error);
};

// ---------------------------------------------------------------------------------------------
// Public operations

AmpSimulator::AmpSimulator() : d(std::make_unique<Private>()) {
  addStartingCommands(SimMode::MainFirmware, d->table(SimMode::MainFirmware));
  addFrontPanelCommands(d->table(SimMode::MainFirmware));
  addEditorSettingsCommands(d->table(SimMode::MainFirmware));
  d->configMemory.addCommands(d->table(SimMode::MainFirmware));
  addTunerMemoryCommands(d->table(SimMode::MainFirmware));
  addClockCommands(d->table(SimMode::MainFirmware));
  addConfigResetCommands(d->table(SimMode::MainFirmware), d->configMemory);
  addStartingCommands(SimMode::BootLoader, d->table(SimMode::BootLoader));
  // The boot loader is the boot ROM, which also answers the boot loader's text commands.
  addHandOverCommand(d->table(SimMode::MainFirmware));
  const SimCommandTable* bootLoaderCommands = &d->table(SimMode::BootLoader);
  d->factories[SimMode::BootLoader] = [bootLoaderCommands] {
    return std::make_unique<BootRomProtocol>(bootLoaderCommands);
  };
}

AmpSimulator::~AmpSimulator() {
  {
    std::lock_guard lock(d->mutex);
    d->quit = true;
  }
  d->wake();
  if (d->thread.joinable()) d->thread.join();
  d->closeEndpoint(d->ptyEnd);
  d->closeEndpoint(d->tcpEnd);
  if (d->listenFd >= 0) ::close(d->listenFd);
  if (!d->ptyLink.isEmpty()) QFile::remove(d->ptyLink);
  ::close(d->wakeFd);
}

bool AmpSimulator::startPty(QString* error) {
  std::lock_guard lock(d->mutex);
  if (d->ptyEnd.fd >= 0) return true;
  return d->openPty(error);
}

QString AmpSimulator::ptyPath() const {
  std::lock_guard lock(d->mutex);
  return d->ptyEnd.fd >= 0 ? d->pty.slavePath : QString();
}

bool AmpSimulator::setPtyLink(const QString& linkPath, QString* error) {
  std::lock_guard lock(d->mutex);
  d->ptyLink = linkPath;
  return d->ptyEnd.fd < 0 || pointLinkAt(linkPath, d->pty.slavePath, error);
}

bool AmpSimulator::startTcp(quint16 port, QString* error) {
  std::lock_guard lock(d->mutex);
  if (d->listenFd >= 0) return true;
  d->listenFd = listenTcp(port, &d->port, error);
  if (d->listenFd < 0) return false;
  d->ensureThread();
  d->wake();
  return true;
}

quint16 AmpSimulator::tcpPort() const {
  std::lock_guard lock(d->mutex);
  return d->listenFd >= 0 ? d->port : 0;
}

bool AmpSimulator::isTcpConnected() const {
  std::lock_guard lock(d->mutex);
  return d->tcpEnd.fd >= 0;
}

void AmpSimulator::hangUp(SimTransport transport) {
  std::lock_guard lock(d->mutex);
  d->closeEndpoint(transport == SimTransport::Pty ? d->ptyEnd : d->tcpEnd);
  d->wake();
}

bool AmpSimulator::restorePty(QString* error) {
  std::lock_guard lock(d->mutex);
  d->closeEndpoint(d->ptyEnd);
  return d->openPty(error);
}

int AmpSimulator::programLineSpeed() const {
  std::lock_guard lock(d->mutex);
  return ptyLineSpeed(d->pty.guard);
}

void AmpSimulator::setMode(SimMode mode) {
  updateState([mode](AmpState& s) { s.mode = mode; });
}

SimConfigMemory& AmpSimulator::configMemory() { return d->configMemory; }

SimMode AmpSimulator::mode() const { return state().mode; }

void AmpSimulator::setBaudRate(int bps) {
  updateState([bps](AmpState& s) { s.baudRate = bps; });
}

int AmpSimulator::baudRate() const { return state().baudRate; }

void AmpSimulator::setRevision(const QByteArray& revision) {
  updateState([&](AmpState& s) { s.revision = revision; });
}

void AmpSimulator::setSerialNumber(const QByteArray& serial) {
  updateState([&](AmpState& s) { s.serialNumber = serial; });
}

void AmpSimulator::setUnknownCommandReply(const QByteArray& reply) {
  updateState([&](AmpState& s) { s.unknownCommandReply = reply; });
}

void AmpSimulator::setEmptyCommandReply(const QByteArray& reply, bool burstAnsweredOnce) {
  updateState([&](AmpState& s) {
    s.emptyCommandReply = reply;
    s.emptyBurstAnsweredOnce = burstAnsweredOnce;
  });
}

AmpState AmpSimulator::state() const {
  std::lock_guard lock(d->mutex);
  return d->state;
}

void AmpSimulator::updateState(const std::function<void(AmpState&)>& change) {
  std::lock_guard lock(d->mutex);
  change(d->state);
  d->wake();
}

void AmpSimulator::addCommand(SimMode mode, const QByteArray& mnemonic, SimCommandHandler handler,
                              Qt::CaseSensitivity cs) {
  std::lock_guard lock(d->mutex);
  d->table(mode).add(mnemonic, std::move(handler), cs);
}

void AmpSimulator::setProtocol(SimMode mode, SimProtocolFactory factory) {
  std::lock_guard lock(d->mutex);
  d->factories[mode] = std::move(factory);
  for (Endpoint* ep : {&d->ptyEnd, &d->tcpEnd})
    if (ep->protocolMode == mode) ep->protocol.reset();
}

void AmpSimulator::setPacing(SimTransport transport, SimPacing pacing) {
  std::lock_guard lock(d->mutex);
  d->pacing[index(transport)] = pacing;
  d->wake();
}

void AmpSimulator::setInputPacing(bool on) {
  std::lock_guard lock(d->mutex);
  d->inputPacing = on;
}

void AmpSimulator::setSpeedRule(bool on) {
  std::lock_guard lock(d->mutex);
  d->speedRule = on;
}

void AmpSimulator::setFaults(const SimFaults& faults) {
  std::lock_guard lock(d->mutex);
  d->faults = faults;
  d->wake();
}

SimFaults AmpSimulator::faults() const {
  std::lock_guard lock(d->mutex);
  return d->faults;
}

void AmpSimulator::clearFaults() { setFaults(SimFaults()); }

void AmpSimulator::setSilent(bool silent) {
  SimFaults f = faults();
  f.silent = silent;
  setFaults(f);
}

void AmpSimulator::setReplyDelay(int ms) {
  std::lock_guard lock(d->mutex);
  d->faults.replyDelayMs = ms;
}

void AmpSimulator::setGarbage(SimGarbage where, const QByteArray& bytes) {
  std::lock_guard lock(d->mutex);
  d->faults.garbage = where;
  d->faults.garbageBytes = bytes;
}

void AmpSimulator::dropFromNextReply(const QList<int>& positions) {
  std::lock_guard lock(d->mutex);
  d->faults.dropFromNextReply = positions;
}

void AmpSimulator::hangUpAfterReceived(int count) {
  std::lock_guard lock(d->mutex);
  d->faults.hangUpAfterReceived = count;
}

void AmpSimulator::hangUpAfterSent(int count) {
  std::lock_guard lock(d->mutex);
  d->faults.hangUpAfterSent = count;
  d->wake();
}

void AmpSimulator::hangUpAfterBlocks(int count) {
  std::lock_guard lock(d->mutex);
  d->faults.hangUpAfterBlocks = count;
}

void AmpSimulator::silentAfterBlocks(int count) {
  std::lock_guard lock(d->mutex);
  d->faults.silentAfterBlocks = count;
}

void AmpSimulator::holdAfterSent(int count) {
  std::lock_guard lock(d->mutex);
  d->faults.holdAfterSent = count;
  d->holding = false;
  d->wake();
}

void AmpSimulator::releaseHeldReply() {
  std::lock_guard lock(d->mutex);
  d->faults.holdAfterSent = -1;
  if (d->holding) {
    d->holding = false;
    // The held bytes go on from now, at line rate.
    const double now = d->nowUs();
    for (Endpoint* ep : {&d->ptyEnd, &d->tcpEnd})
      if (ep->headStartUs >= 0) ep->headStartUs = now - double(ep->headSent) * d->byteTimeUs();
  }
  d->wake();
}

void AmpSimulator::hangUpAfterBatches(int count) {
  std::lock_guard lock(d->mutex);
  d->faults.hangUpAfterBatches = count;
}

QList<SimWrite> AmpSimulator::writes() const {
  std::lock_guard lock(d->mutex);
  return d->log;
}

QByteArray AmpSimulator::receivedBytes() const {
  std::lock_guard lock(d->mutex);
  return d->received;
}

QByteArray AmpSimulator::sentBytes() const {
  std::lock_guard lock(d->mutex);
  return d->sent;
}

void AmpSimulator::clearLog() {
  std::lock_guard lock(d->mutex);
  d->log.clear();
  d->received.clear();
  d->sent.clear();
}

double AmpSimulator::elapsedMs() const { return d->nowUs() / 1000.0; }

namespace {

// Waits for pred (checked under the lock) and keeps the calling thread's Qt events running, so
// that ports and sockets living there get on with their own writes meanwhile.
template <class Pred>
bool waitUntil(std::mutex& mutex, std::condition_variable& changed, int timeoutMs, Pred pred) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  const bool runEvents = QCoreApplication::instance() && QThread::currentThread()->eventDispatcher();
  std::unique_lock lock(mutex);
  for (;;) {
    if (pred()) return true;
    if (Clock::now() >= deadline) return false;
    if (runEvents) {
      lock.unlock();
      QCoreApplication::processEvents();
      lock.lock();
      if (pred()) return true;
      changed.wait_for(lock, std::chrono::milliseconds(1));
    } else {
      changed.wait_until(lock, deadline);
    }
  }
}

}  // namespace

bool AmpSimulator::waitForReceived(qsizetype count, int timeoutMs) const {
  return waitUntil(d->mutex, d->changed, timeoutMs, [&] { return d->received.size() >= count; });
}

bool AmpSimulator::waitForText(const QByteArray& text, int timeoutMs) const {
  return waitUntil(d->mutex, d->changed, timeoutMs, [&] { return d->received.contains(text); });
}

bool AmpSimulator::waitUntilIdle(int timeoutMs) const {
  return waitUntil(d->mutex, d->changed, timeoutMs, [&] { return d->ptyEnd.idle() && d->tcpEnd.idle(); });
}

void AmpSimulator::setTraceHandler(std::function<void(const SimWrite&, bool)> handler) {
  std::lock_guard lock(d->mutex);
  d->trace = std::move(handler);
}

// ---------------------------------------------------------------------------------------------
// The I/O thread

void AmpSimulator::Private::run() {
  std::unique_lock lock(mutex);
  while (!quit) {
    pollfd fds[4];
    int n = 0;
    fds[n++] = {wakeFd, POLLIN, 0};
    const int ptyFd = ptyEnd.fd, listen = listenFd, tcpFd = tcpEnd.fd, ptyGuard = pty.guard;
    int iPty = -1, iListen = -1, iTcp = -1;
    if (ptyFd >= 0) {
      iPty = n;
      fds[n++] = {ptyFd, short(POLLIN | (ptyEnd.wire.isEmpty() ? 0 : POLLOUT)), 0};
    }
    if (listen >= 0) {
      iListen = n;
      fds[n++] = {listen, POLLIN, 0};
    }
    if (tcpFd >= 0) {
      iTcp = n;
      fds[n++] = {tcpFd, short(POLLIN | (tcpEnd.wire.isEmpty() ? 0 : POLLOUT)), 0};
    }
    const double now = nowUs();
    const double due = nextDueUs(now);
    timespec ts{};
    timespec* timeout = nullptr;
    if (due >= 0) {
      double waitUs = due - now;
      waitUs = waitUs <= 0 ? 0 : std::max(waitUs, kMinSleepUs);
      ts.tv_sec = time_t(waitUs / 1e6);
      ts.tv_nsec = long((waitUs - double(ts.tv_sec) * 1e6) * 1000);
      timeout = &ts;
    }
    lock.unlock();
    ::ppoll(fds, nfds_t(n), timeout, nullptr);
    // The program's speed the moment its bytes are there, before this thread waits for anything:
    // a program that changes speed right after writing is seen at the speed it wrote with.
    const int ptySpeedAtWrite = iPty >= 0 && (fds[iPty].revents & POLLIN) ? ptyLineSpeed(ptyGuard) : -1;
    lock.lock();
    if (quit) break;
    quint64 count;
    while (::read(wakeFd, &count, sizeof count) > 0) {
    }
    // A descriptor replaced while the thread slept is left for the next round.
    if (iPty >= 0 && fds[iPty].revents && ptyEnd.fd == ptyFd) readFrom(ptyEnd, ptySpeedAtWrite);
    if (iListen >= 0 && (fds[iListen].revents & POLLIN) && listenFd == listen) acceptClient();
    if (iTcp >= 0 && fds[iTcp].revents && tcpEnd.fd == tcpFd) readFrom(tcpEnd);
    for (Endpoint* ep : {&ptyEnd, &tcpEnd}) {
      if (ep->fd < 0) continue;
      deliverInput(*ep);
      if (ep->fd < 0) continue;
      sendOutput(*ep);
      writeWire(*ep);
      if ((ep->hangUpWhenWritten || (ep->hangUpWhenAnswered && answerTaken(*ep))) && ep->wire.isEmpty())
        closeEndpoint(*ep);
    }
    changed.notify_all();
  }
}

// The earliest moment something is due on either line, -1 when nothing is.
double AmpSimulator::Private::nextDueUs(double now) const {
  double due = std::numeric_limits<double>::infinity();
  for (const Endpoint* ep : {&ptyEnd, &tcpEnd}) {
    if (ep->fd < 0) continue;
    if (ep->hangUpWhenAnswered) due = std::min(due, now + 1000.0);  // until the program has read the answer
    if (!ep->input.empty()) due = std::min(due, ep->input.front().dueUs);
    if (ep->output.empty() || holding) continue;
    const OutItem& item = ep->output.front();
    const SimPacing pace = pacing[index(ep->transport)];
    if (now < item.releaseUs) {
      due = std::min(due, item.releaseUs);
    } else if (pace == SimPacing::Instant) {
      due = now;
    } else {
      const double begin = ep->headStartUs >= 0 ? ep->headStartUs : std::max(item.releaseUs, ep->lineFreeUs);
      const qsizetype bytes = pace == SimPacing::Bytewise ? ep->headSent + 1 : item.bytes.size();
      due = std::min(due, begin + double(bytes) * byteTimeUs() + 1.0);
    }
  }
  return std::isinf(due) ? -1 : due;
}

// Each read is one write of the program's as far as the thread can tell them apart; the first
// takes the speed sampled at the wake-up, later ones (written meanwhile) their own.
void AmpSimulator::Private::readFrom(Endpoint& ep, int firstSpeed) {
  char buf[4096];
  while (ep.fd >= 0) {
    const ssize_t r = ::read(ep.fd, buf, sizeof buf);
    if (r > 0) {
      int speed = 0;
      if (ep.transport == SimTransport::Pty) speed = firstSpeed >= 0 ? firstSpeed : ptyLineSpeed(pty.guard);
      firstSpeed = -1;
      arrival(ep, QByteArray(buf, qsizetype(r)), speed);
      continue;
    }
    if (r < 0 && (errno == EAGAIN || errno == EINTR)) break;
    closeEndpoint(ep);  // peer closed the connection, or the pty itself failed
  }
}

void AmpSimulator::Private::arrival(Endpoint& ep, QByteArray bytes, int speed) {
  const double now = nowUs();
  bool hangUp = false;
  if (faults.hangUpAfterReceived >= 0) {
    if (bytes.size() >= faults.hangUpAfterReceived) {
      bytes.truncate(faults.hangUpAfterReceived);
      faults.hangUpAfterReceived = -1;
      hangUp = true;
    } else {
      faults.hangUpAfterReceived -= int(bytes.size());
    }
  }
  if (!bytes.isEmpty()) {
    log.append({now / 1000.0, speed, ep.transport, bytes});
    received += bytes;
    if (trace) trace(log.last(), true);
  }
  if (hangUp) {
    closeEndpoint(ep);
    return;
  }
  // Over the pty the amplifier understands only bytes sent at its own speed.
  const bool noise = ep.transport == SimTransport::Pty && wrongSpeed(speed);
  const bool paced = inputPacing && pacing[index(ep.transport)] != SimPacing::Instant;
  double t = std::max(now, ep.inputFreeUs);
  for (char c : std::as_const(bytes)) {
    if (paced) t += byteTimeUs();
    ep.input.push_back({c, paced ? t : now, noise});
  }
  if (paced) ep.inputFreeUs = t;
}

void AmpSimulator::Private::deliverInput(Endpoint& ep) {
  const double now = nowUs();
  while (ep.fd >= 0 && !ep.input.empty() && ep.input.front().dueUs <= now) {
    const InByte b = ep.input.front();
    ep.input.pop_front();
    // An amplifier about to hang up answers nothing more: its last answer stays its last.
    if (ep.hangUpWhenAnswered) continue;
    SimProtocol& protocol = protocolFor(ep);
    EndpointContext ctx(*this, ep);
    if (b.noise)
      protocol.lineNoise(ctx);
    else
      protocol.receive(b.byte, ctx);
  }
}

SimProtocol& AmpSimulator::Private::protocolFor(Endpoint& ep) {
  if (!ep.protocol || ep.protocolMode != state.mode) {
    auto f = factories.find(state.mode);
    if (f != factories.end() && f->second)
      ep.protocol = f->second();
    else
      ep.protocol = std::make_unique<CommandProtocol>(&table(state.mode));
    ep.protocolMode = state.mode;
  }
  return *ep.protocol;
}

void AmpSimulator::Private::queueReply(Endpoint& ep, const QByteArray& bytes, double extraDelayMs) {
  if (faults.silent || ep.fd < 0 || nowUs() < faults.silentUntilMs * 1000.0) return;
  QByteArray out = bytes;
  if (!faults.dropFromNextReply.isEmpty()) {
    QList<int> positions = faults.dropFromNextReply;
    std::sort(positions.begin(), positions.end(), std::greater<int>());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    for (int p : positions)
      if (p >= 0 && p < out.size()) out.remove(p, 1);
    faults.dropFromNextReply.clear();
  }
  if (faults.garbage == SimGarbage::Before) out.prepend(garbage());
  if (faults.garbage == SimGarbage::Instead) out = garbage();
  const double release = nowUs() + (faults.replyDelayMs + extraDelayMs) * 1000.0;
  ep.output.push_back({release, out});
  if (trace) trace({release / 1000.0, state.baudRate, ep.transport, out}, false);
}

// What a UART at the wrong speed makes of bytes: other bytes, one for one here, none of them
// ASCII, so a garbled reply never passes for a reply nor for silence.
namespace {
QByteArray garbled(QByteArray bytes) {
  for (char& c : bytes) c = char((uchar(c) ^ 0xA5) | 0x80);
  return bytes;
}
}  // namespace

void AmpSimulator::Private::reached(Endpoint& ep, SimMilestone milestone) {
  // The answer is queued already: it still leaves, and nothing after it.
  if (milestone == SimMilestone::BlockAcknowledged && faults.silentAfterBlocks > 0 && --faults.silentAfterBlocks == 0) {
    faults.silentAfterBlocks = -1;
    faults.silent = true;
  }
  int& left = milestone == SimMilestone::BlockAcknowledged ? faults.hangUpAfterBlocks : faults.hangUpAfterBatches;
  if (left < 0) return;
  if (left > 1) {
    --left;
    return;
  }
  left = -1;
  ep.hangUpWhenAnswered = true;
}

// Random garbage holds no framing characters, so it can never pass for a reply.
QByteArray AmpSimulator::Private::garbage() const {
  if (!faults.garbageBytes.isEmpty()) return faults.garbageBytes;
  QByteArray out;
  while (out.size() < faults.randomGarbageCount) {
    const char c = char(QRandomGenerator::global()->bounded(256));
    if (c != ';' && c != '^') out.append(c);
  }
  return out;
}

void AmpSimulator::Private::sendOutput(Endpoint& ep) {
  const double now = nowUs();
  const SimPacing pace = pacing[index(ep.transport)];
  const double byteUs = byteTimeUs();
  while (!ep.output.empty()) {
    OutItem& item = ep.output.front();
    if (now < item.releaseUs) break;
    const qsizetype size = item.bytes.size();
    qsizetype ready = size;
    if (pace != SimPacing::Instant) {
      if (ep.headStartUs < 0) ep.headStartUs = std::max(item.releaseUs, ep.lineFreeUs);
      const qsizetype onLine = std::clamp(qsizetype((now - ep.headStartUs) / byteUs), qsizetype(0), size);
      ready = pace == SimPacing::Bytewise ? onLine : (onLine == size ? size : 0);
    }
    if (ep.hangUpWhenWritten || holding) break;
    if (ready > ep.headSent) {
      QByteArray part = item.bytes.mid(ep.headSent, ready - ep.headSent);
      if (faults.holdAfterSent >= 0) {
        if (part.size() >= faults.holdAfterSent) {
          part.truncate(faults.holdAfterSent);
          faults.holdAfterSent = -1;
          holding = true;
        } else {
          faults.holdAfterSent -= int(part.size());
        }
      }
      if (faults.hangUpAfterSent >= 0) {
        if (part.size() >= faults.hangUpAfterSent) {
          part.truncate(faults.hangUpAfterSent);
          faults.hangUpAfterSent = -1;
          ep.hangUpWhenWritten = true;
        } else {
          faults.hangUpAfterSent -= int(part.size());
        }
      }
      sent += part;
      // The program's UART reads each byte at the speed its side is at when the byte arrives.
      if (ep.transport == SimTransport::Pty && wrongSpeed(ptyLineSpeed(pty.guard))) part = garbled(part);
      ep.wire += part;
      ep.headSent += part.size();
      if (ep.hangUpWhenWritten || holding) break;
    }
    if (ep.headSent < size) break;
    if (pace != SimPacing::Instant) ep.lineFreeUs = ep.headStartUs + double(size) * byteUs;
    ep.output.pop_front();
    ep.headSent = 0;
    ep.headStartUs = -1;
  }
}

void AmpSimulator::Private::writeWire(Endpoint& ep) {
  while (ep.fd >= 0 && !ep.wire.isEmpty()) {
    const ssize_t w = ep.transport == SimTransport::Tcp
                          ? ::send(ep.fd, ep.wire.constData(), size_t(ep.wire.size()), MSG_NOSIGNAL)
                          : ::write(ep.fd, ep.wire.constData(), size_t(ep.wire.size()));
    if (w > 0) {
      ep.wire.remove(0, w);
      continue;
    }
    if (w < 0 && (errno == EAGAIN || errno == EINTR)) break;
    closeEndpoint(ep);
  }
  if (ep.wire.size() > kMaxUnsentBytes) ep.wire.clear();
}

void AmpSimulator::Private::acceptClient() {
  for (int fd; (fd = acceptTcp(listenFd)) >= 0;) {
    // One client at a time, as the amplifier's network port: a new connection replaces the old.
    closeEndpoint(tcpEnd);
    tcpEnd.fd = fd;
    tcpEnd.inputFreeUs = tcpEnd.lineFreeUs = 0;
  }
}

void AmpSimulator::Private::closeEndpoint(Endpoint& ep) {
  if (ep.transport == SimTransport::Pty) {
    closePtyPair(&pty);
  } else if (ep.fd >= 0) {
    ::close(ep.fd);
  }
  ep.reset();
}

bool AmpSimulator::Private::openPty(QString* error) {
  if (!openPtyPair(&pty, error)) return false;
  ptyEnd.fd = pty.master;
  ptyEnd.inputFreeUs = ptyEnd.lineFreeUs = 0;
  if (!ptyLink.isEmpty() && !pointLinkAt(ptyLink, pty.slavePath, error)) return false;
  ensureThread();
  wake();
  return true;
}
