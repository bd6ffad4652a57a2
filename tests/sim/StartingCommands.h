// The commands the simulated amplifier answers from the start: identification, revision, serial number.
#pragma once

#include "SimProtocol.h"

// Fills a mode's table: both modes identify themselves; only the main firmware reports its
// revision and serial number.
void addStartingCommands(SimMode mode, SimCommandTable& table);
