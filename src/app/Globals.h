// The state every subsystem shares, the status channel into the activity log, and Hex2.
#pragma once

#include <QString>

namespace Globals {

// ---- device link ----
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

// ---- folders ----
inline QString m_FolderPath;            // firmware folder, absolute, ends with the separator
inline QString m_ConfigFolderPath;      // configuration-file folder
inline QString m_FaultFolderPath;       // carried from run to run, used by nothing else
inline QString appHelpFolder;           // absolute path of the "Help" folder beside the program

// ---- main window and logging ----
inline qint64 m_TabPanel = 0;           // page shown: 0 Port .. 4 Command Tester (preference "Tab")
inline bool m_Verbose = false;          // verbose lines reach the log (preference "Verbose")
inline bool m_AdvancedMode = false;     // advanced Operate items shown (preference "AdvancedMode")
inline bool m_loadingfirmware = false;  // the firmware load window is open
inline bool m_cancelling = false;       // the load window's Close was pressed
inline QString m_StatusMsg;             // the status line being written
inline bool m_ifVerbose = false;        // verbose-only flag of that line
inline QString mTIMESTAMP;              // "HH:MM:SS " put before each activity-log line

// ---- firmware download ----
inline QString m_Data;                  // text of a curl run
inline bool FTPDone = false;
inline bool FTPError = false;
inline QString FTPFile;
inline bool mRETR = false;
inline QString m_MessageWindowResponse;

// ---- configuration, clock, documents ----
inline quint32 m_dwCrc32 = 0;           // running CRC-32 of the configuration file
inline QString m_QLXTime;               // amplifier clock as last read
inline QString fileToDisplay;           // document the document viewer shows

// Writes one status line: time stamp, message and end-of-line into the activity log (and the
// firmware load log while a load runs). A verbose-only line is dropped unless m_Verbose is on.
// Every call scrolls the log to its newest line, repaints the main window and runs the pending
// events once.
void SetStatusText(const QString& text, bool ifVerbose);

// n as upper-case hexadecimal with at least two digits (0 -> "00", 171 -> "AB", 256 -> "100").
QString Hex2(qint64 n);

}  // namespace Globals
