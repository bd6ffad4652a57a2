// The simulated configuration reset: "^ec" with the program's guard word restores the factory configuration image.
#pragma once

#include "SimProtocol.h"

class SimConfigMemory;

// Adds "^ec" to the main firmware's table: with the guard word the program sends
// (kConfigResetGuardWord) it restores memory's factory image (SimConfigMemory::pattern()) and
// is counted; any other word does nothing but is recorded. Neither answers. It also wraps the
// table's "on": the first "^on0;" after a reset switches the amplifier's line speed to
// SimConfigReset::baudAfterReset when that is set. Must be added after the configuration
// memory's commands.
void addConfigResetCommands(SimCommandTable& table, SimConfigMemory& memory);
