// The simulator's ends of its links: a pseudo-terminal pair and a TCP listener on 127.0.0.1.
#pragma once

#include <QString>

// The master end plus the simulator's own handle on the slave, held for the pair's whole life so
// that the program opening and closing the slave never hangs the master up.
struct PtyPair {
  int master = -1;
  int guard = -1;
  QString slavePath;
};

// Opens a pair in raw mode (no echo, no line editing); both descriptors non-blocking.
bool openPtyPair(PtyPair* pair, QString* error);
void closePtyPair(PtyPair* pair);

// The line speed in bit/s that the pair's shared terminal settings hold; 0 when unknown.
int ptyLineSpeed(int fd);
// The bytes on the slave's side that the program has not read yet (fd: a slave handle); a
// hang-up would throw them away.
int ptyUnread(int fd);

// A non-blocking listener on 127.0.0.1; port 0 lets the system choose. Returns the descriptor or -1.
int listenTcp(quint16 port, quint16* boundPort, QString* error);
// The next waiting connection, non-blocking and without send delay; -1 when none waits.
int acceptTcp(int listenFd);

// Replaces (or creates) a symbolic link; false with a reason when that fails.
bool pointLinkAt(const QString& linkPath, const QString& target, QString* error);
