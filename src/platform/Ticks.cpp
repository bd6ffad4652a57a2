// The program's tick counter, kept on a single monotonic clock so every wait counts alike.
#include "platform/Ticks.h"

#include <QElapsedTimer>

qint64 Ticks() {
  // Function-local static: started on first use, thread-safe initialisation.
  static const QElapsedTimer clock = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return clock.elapsed() * kTicksPerSecond / 1000;
}
