// What the link knows: how it reaches the amplifier (preferences) and what the probe found there.
#pragma once

#include <QLatin1StringView>
#include <QString>

namespace Globals {

inline bool m_Networked = false;        // the link is the TCP socket (preference "Network")
inline QString m_IP;                    // the amplifier's IPv4 address (preference "NetworkIP")
inline qint64 m_PortNum = 1500;         // the amplifier's TCP port (preference "NetworkPort")
inline QString m_PortField;             // serial device typed by the user (preference "PortField")
inline bool m_PortCheck = false;        // open the typed device instead of the listed port
inline QString m_FirmwareStatus;        // "Main", "Bootloader"/"BootLoader" or "Unknown"; compare without case
inline double m_dwBaudRate = 0;         // serial speed found by probing, 0 until found
inline double m_dwMcuVersion = 0;       // main firmware revision x 100, 0 until read
inline QString m_strMcuVersion;         // revision as "01.25", "N/A" or "---"
inline qint64 m_SerialNumber = 0;       // the amplifier's serial number

// True when the firmware state is state, case aside: the identification writes "Bootloader",
// the probe "BootLoader", and both mean the boot ROM.
inline bool firmwareStateIs(const char* state) {
  return m_FirmwareStatus.compare(QLatin1StringView(state), Qt::CaseInsensitive) == 0;
}

}  // namespace Globals
