// The guard word of the configuration reset command "^ec" + word + ";", shared with the amplifier simulator.
#pragma once

// Five lower-case letters of this program's own choosing: an amplifier that expects another
// word ignores the command and keeps its configuration.
inline constexpr char kConfigResetGuardWord[] = "fctry";
