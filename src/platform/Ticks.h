// The program's tick counter: 60 ticks per second on one process-wide monotonic clock.
#pragma once

#include <QtGlobal>

inline constexpr int kTicksPerSecond = 60;

// Ticks since the first call anywhere in the process.
qint64 Ticks();

// True once more than n ticks have gone by since start (a value of Ticks()).
inline bool ticksPassed(qint64 start, qint64 n) { return Ticks() - start > n; }
