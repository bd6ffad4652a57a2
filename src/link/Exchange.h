// One question to the amplifier and the text that comes back, as the identification waits use it.
#pragma once

#include <QString>

#include "link/DataIO.h"
#include "platform/Ticks.h"

// Flushes the link, writes command and lets it leave, then gathers what arrives until it holds
// at least minLength characters or more than maxTicks ticks have passed; wait(pollMs) runs
// between reads (with or without events, as the caller needs).
inline QString askAndCollect(DataIO& link, const QString& command, qsizetype minLength, qint64 maxTicks,
                             void (*wait)(int), int pollMs) {
  link.Flush();
  link.Write(command);
  link.XmitWait();
  const qint64 start = Ticks();
  QString reply;
  do {
    wait(pollMs);
    reply += link.ReadAll(DataIO::NoEncoding);
  } while (reply.size() < minLength && !ticksPassed(start, maxTicks));
  return reply;
}
