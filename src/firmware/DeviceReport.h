// What the version check and both download roads tell about the amplifier once they have probed it: log lines, labels, send button and title.
#pragma once

#include <QString>

#include "link/WindowTitle.h"

class Window1Controls;

namespace DeviceReport {

// Every check asks the amplifier once and, when that fails, this many times more.
inline constexpr int kProbeRetries = 2;
// The installed revision when it could not be read, and when no amplifier is known.
inline constexpr char kNoRevision[] = "N/A";
inline constexpr char kNoDevice[] = "---";

// When the main firmware answers but the device fails the identification: the modal message
// box, its log line, "N/A" as the installed revision, the title without device and the
// device-dependent controls disabled. True when that happened, so the caller stops there.
bool rejectUnidentified(Window1Controls& window);

// The log line of the state: "QLX3742 is not responding." for no state, the boot loader's
// speed line, and, when withMainFirmware is set, the main firmware's revision line (network or
// serial form). Nothing for another state.
void writeStateLine(bool withMainFirmware);

// Enables the send button in the boot loader, or in a known state with a readable revision.
void enableSendByState(Window1Controls& window);

// The window titles, as the link builds them (link/WindowTitle.h).
inline QString plainTitle() { return WindowTitle::plain(); }
inline QString connectedTitle(Window1Controls& window) { return WindowTitle::connected(window); }

}  // namespace DeviceReport
