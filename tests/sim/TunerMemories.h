// The simulated amplifier's antenna tuner memories: the erase command "^em" and how its answer misbehaves.
#pragma once

#include "SimProtocol.h"

// Adds "^em" to the main firmware's table: "AB" (all bands) or "00"-"10" (a band index), then
// nothing (all antennas) or "1"-"32" (one antenna), erases and is recorded in AmpState::tuner;
// any other value is not understood. The erase answers SimTunerMemories::eraseReply. Under a
// fault the answer is held until the "^rv;" that follows the erase and then given, with the
// revision's reply, silenced, cut to 7 characters or in pieces. Must be added after the
// starting commands, whose "^rv;" it wraps.
void addTunerMemoryCommands(SimCommandTable& table);

// The pieces of a held answer: this many bytes each, this far apart.
inline constexpr int kSimErasePieceBytes = 3;
inline constexpr double kSimErasePieceGapMs = 30.0;
