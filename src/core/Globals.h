// The shell's own state and page numbers, the status channel into the activity log, and Hex2.
#pragma once

#include <QString>

namespace Globals {

// Each area declares the members it writes in its own folder: link/LinkState.h,
// firmware/FirmwareState.h, config/ConfigState.h, faultlog/FaultLogState.h,
// maintenance/MaintenanceState.h; the Operate page's in panel/Operate.h.

inline QString appHelpFolder;           // absolute path of the "Help" folder beside the program

// ---- main window and logging ----
inline qint64 m_TabPanel = 0;           // page shown: 0 Port .. 4 Command Tester (preference "Tab")
// The main window's pages in their tab order, as m_TabPanel and the preference "Tab" count them.
enum Page : qint64 { kPortPage = 0, kFirmwarePage, kOperatePage, kConfigurationPage, kTesterPage, kPageCount };
inline bool m_Verbose = false;          // verbose lines reach the log (preference "Verbose")
inline bool m_AdvancedMode = false;     // advanced Operate items shown (preference "AdvancedMode")
inline QString m_StatusMsg;             // the status line being written
inline bool m_ifVerbose = false;        // verbose-only flag of that line
inline QString mTIMESTAMP;              // "HH:MM:SS " put before each activity-log line

// ---- documents ----
inline QString fileToDisplay;           // document the document viewer shows

// Writes one status line: time stamp, message and end-of-line into the activity log (and the
// firmware load log while a load runs). A verbose-only line is dropped unless m_Verbose is on.
// Every call scrolls the log to its newest line, repaints the main window and runs the pending
// events once.
void SetStatusText(const QString& text, bool ifVerbose);

// n as upper-case hexadecimal with at least two digits (0 -> "00", 171 -> "AB", 256 -> "100").
QString Hex2(qint64 n);

}  // namespace Globals
