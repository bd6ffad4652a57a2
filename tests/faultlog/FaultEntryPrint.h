// Shows a fault record field by field when a test's comparison fails.
#pragma once

#include <ostream>

#include "faultlog/FaultEntry.h"

// googletest finds this function by argument-dependent lookup, so it must stay in the namespace of
// aFaultEntry. A test that doesn't include it still compiles, but its failures don't name the
// fields.
inline void PrintTo(const aFaultEntry& e, std::ostream* os) {
  // A stream prints a quint8 as a character: code 0x41 would appear as "A". Widened, it prints as
  // 65. All values come out in decimal, so code 0x91 reads as 145.
  auto n = [](auto v) { return static_cast<unsigned long>(v); };
  *os << "{code " << n(e.faultCode) << " sub " << n(e.subCode) << " date " << n(e.year) << "-" << n(e.month) << "-"
      << n(e.day) << " " << n(e.hour) << ":" << n(e.minute) << ":" << n(e.second) << " wdt " << n(e.exceptionBadVAddr)
      << "/" << n(e.exceptionCause) << "/" << n(e.exceptionAddress) << "/" << n(e.resetAddress) << "/"
      << n(e.wdtReserved[0]) << "/" << n(e.wdtReserved[1]) << " on " << n(e.pwrOnReserved08[0]) << "/"
      << n(e.pwrOnReserved08[1]) << "/" << n(e.pwrOnReserved08[2]) << "/" << n(e.firmwareVersion) << "/"
      << n(e.occurrences) << "/" << n(e.pwrOnReserved18[0]) << "/" << n(e.pwrOnReserved18[1]) << " meas "
      << n(e.frequency) << "/" << n(e.wattsInput) << "/" << n(e.wattsForward) << "/" << n(e.wattsReflected) << "/"
      << n(e.swr) << "/" << n(e.paCurrent) << "/" << n(e.temperature) << "/" << n(e.adc) << " last var "
      << n(e.variable) << " amps " << n(e.amps) << " gain " << n(e.gain) << " swrb " << n(e.swrBypass) << " mV "
      << n(e.voltage) << " W " << n(e.watts) << "}";
}
