// The preference keys the start-up reads into every area's state and the shutdown writes back, each in its fixed order.
#pragma once

#include <QRect>

#include "core/Settings.h"

class Window1;

namespace Settings {

// Reads the link, folder, logging, page, mode and macro keys into the shared state and the
// window's properties, in the start-up's order: "PortField", "PortCheck", "PortName", the three
// folders, "Verbose", "Network", "NetworkIP", "NetworkPort", "Tab", "AdvancedMode", then
// "Macro1Button".."Macro16Button" and "Macro1Command".."Macro16Command" (appended to the
// window's arrays). Also sets Window1.m_Port to -1 and the firmware state to "Unknown". A saved
// page outside 0-4 is taken as 0. Menu marks and controls are the caller's to set from these.
void readStartupSettings(Window1& window);

// Stores what the shutdown writes, in its order: "PortCheck", "PortField", the four geometry
// keys, "First" = 1 only when the terms were agreed to in this run, "Tab", the three folders,
// "Port", "PortName", "Verbose", "AdvancedMode", the sixteen macro captions and commands.
// "FirmwareServer" and "FTPPassword" are not written: a value set by hand in the file stays as
// it is, and an absent one stays absent (its default is used). The file itself is written by
// EasyPrefs::WritePrefsFile.
void storeShutdownSettings(const Window1& window, const QRect& geometry);

}  // namespace Settings
