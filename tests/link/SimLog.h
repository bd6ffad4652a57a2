// The simulator's write log as the link tests compare it: one entry per chunk received.
#pragma once

#include <QByteArray>
#include <QList>

#include "sim/AmpSimulator.h"

// The bytes of each chunk, oldest first.
inline QList<QByteArray> writtenChunks(const AmpSimulator& sim) {
  QList<QByteArray> out;
  for (const SimWrite& w : sim.writes()) out.append(w.bytes);
  return out;
}

// The line speed each chunk arrived at, oldest first.
inline QList<int> writtenSpeeds(const AmpSimulator& sim) {
  QList<int> out;
  for (const SimWrite& w : sim.writes()) out.append(w.baud);
  return out;
}
