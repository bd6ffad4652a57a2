// Measures how much CPU the waits take while nothing happens (a wait must sleep, not spin).
#include <QCoreApplication>
#include <QElapsedTimer>

#include <time.h>

#include <cstdio>

#include "platform/Waits.h"

namespace {

// Runs each wait on the main thread and prints the wall time beside the processor time that thread
// used: a wait that spins shows a share near 100%, one that sleeps a share near 0%.
double threadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

template <class F>
void measure(const char* name, F wait) {
  QElapsedTimer clock;
  clock.start();
  // This clock counts the calling thread alone, so work done on another thread would not show.
  const double cpuBefore = threadCpuMs();
  wait();
  const double cpu = threadCpuMs() - cpuBefore;
  const qint64 wall = clock.elapsed();
  std::printf("%-32s wall %5lld ms  cpu %7.2f ms  (%.2f%%)\n", name, static_cast<long long>(wall), cpu,
              wall > 0 ? 100.0 * cpu / double(wall) : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  measure("runEventsFor(1000)", [] { runEventsFor(1000); });
  measure("100 x runEventsFor(10)", [] {
    for (int i = 0; i < 100; ++i) runEventsFor(10);
  });
  measure("sleepWithoutEvents(1000)", [] { sleepWithoutEvents(1000); });
  // The hook stays set from here on, so the plain sleep is measured before it.
  setSleepHook([](int) {});
  measure("sleepWithoutEvents(1000), hook", [] { sleepWithoutEvents(1000); });
  return 0;
}
