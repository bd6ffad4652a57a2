// The simulator's ends of its links: a pseudo-terminal pair and a TCP listener on 127.0.0.1.
#include "SimPorts.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Reads errno, so callers build the message before any clean-up call such as close, which could
// overwrite it.
QString systemError(const char* what) { return QString("%1: %2").arg(what, QString::fromLocal8Bit(strerror(errno))); }

// Status flags and descriptor flags are separate sets; each is read first so that the bits already
// set survive.
void setFlags(int fd) {
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC);
}

// termios holds speeds as codes that need not equal the rate in bit/s, so the rate has to be
// looked up.
struct SpeedCode {
  speed_t code;
  int bps;
};
constexpr SpeedCode kSpeeds[] = {
    {B300, 300},       {B600, 600},       {B1200, 1200},     {B2400, 2400},
    {B4800, 4800},     {B9600, 9600},     {B19200, 19200},   {B38400, 38400},
    {B57600, 57600},   {B115200, 115200}, {B230400, 230400}, {B460800, 460800},
    {B500000, 500000}, {B921600, 921600}, {B1000000, 1000000},
};

}  // namespace

bool openPtyPair(PtyPair* pair, QString* error) {
  // Reopening releases the earlier descriptors first. Both then stay -1 unless every step below
  // succeeds.
  closePtyPair(pair);
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0) {
    if (error) *error = systemError("posix_openpt");
    return false;
  }
  char name[128];
  // The slave can be opened only once the master has been granted and unlocked.
  if (grantpt(master) != 0 || unlockpt(master) != 0 || ptsname_r(master, name, sizeof name) != 0) {
    if (error) *error = systemError("pseudo-terminal set-up");
    ::close(master);
    return false;
  }
  int guard = ::open(name, O_RDWR | O_NOCTTY);
  if (guard < 0) {
    if (error) *error = systemError("open slave");
    ::close(master);
    return false;
  }
  // Echo would send every reply straight back to the simulator.
  termios t{};
  tcgetattr(guard, &t);
  cfmakeraw(&t);
  // Both ends share these settings, and they are in place before the caller learns the slave's
  // path.
  tcsetattr(guard, TCSANOW, &t);
  setFlags(master);
  setFlags(guard);
  pair->master = master;
  pair->guard = guard;
  pair->slavePath = QString::fromLocal8Bit(name);
  return true;
}

void closePtyPair(PtyPair* pair) {
  if (pair->master >= 0) ::close(pair->master);
  if (pair->guard >= 0) ::close(pair->guard);
  // The -1 makes a second call harmless; slavePath keeps its old text.
  pair->master = pair->guard = -1;
}

int ptyLineSpeed(int fd) {
  termios t{};
  if (fd < 0 || tcgetattr(fd, &t) != 0) return 0;
  // Only the output speed is consulted. A code missing from kSpeeds gives 0, just as a failed
  // query does.
  const speed_t code = cfgetospeed(&t);
  for (const SpeedCode& s : kSpeeds)
    if (s.code == code) return s.bps;
  return 0;
}

int listenTcp(quint16 port, quint16* boundPort, QString* error) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    if (error) *error = systemError("socket");
    return -1;
  }
  int one = 1;
  // Lets a restarted simulator take a fixed port again while old connections on it are still in
  // TIME_WAIT.
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 4) != 0) {
    if (error) *error = systemError("bind 127.0.0.1");
    ::close(fd);
    return -1;
  }
  socklen_t len = sizeof addr;
  // With port 0 the system chose the number at bind, so it is read back here. Unlike error,
  // boundPort must not be null.
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  *boundPort = ntohs(addr.sin_port);
  return fd;
}

int acceptTcp(int listenFd) {
  // On Linux an accepted socket does not inherit the listener's non-blocking flag, so it is
  // requested again.
  int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (fd < 0) return -1;
  int one = 1;
  // Nagle's algorithm could otherwise hold back a small write until earlier data is acknowledged,
  // blurring the timing of replies sent in pieces.
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  return fd;
}

bool pointLinkAt(const QString& linkPath, const QString& target, QString* error) {
  const QByteArray link = QFile::encodeName(linkPath);
  // symlink refuses an existing name, so the link is made under a temporary one and renamed over
  // the old. Whoever opens linkPath meanwhile finds the old target or the new, never a gap.
  const QByteArray temp = link + ".new";
  ::unlink(temp.constData());
  if (::symlink(QFile::encodeName(target).constData(), temp.constData()) != 0 ||
      ::rename(temp.constData(), link.constData()) != 0) {
    if (error) *error = systemError("symlink");
    ::unlink(temp.constData());
    return false;
  }
  return true;
}

int ptyUnread(int fd) {
  int unread = 0;
  // A failed query also gives 0, so 0 does not prove that everything was read.
  return fd >= 0 && ::ioctl(fd, FIONREAD, &unread) == 0 ? unread : 0;
}
