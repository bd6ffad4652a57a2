// The preference keys the start-up reads and the shutdown writes back, each in its fixed order.
#pragma once

#include <QRect>
#include <QString>

class Window1;

namespace Settings {

inline constexpr char kPrefFileName[] = ".QLX3742UtilPrefs";
inline constexpr char kDefaultNetworkIP[] = "192.168.1.100";
inline constexpr char kDefaultPortField[] = "/dev/ttyUSB0";
inline constexpr qint64 kDefaultNetworkPort = 1500;
// The maker's firmware server: a host name for which curl chooses FTP, or a URL with "ftp://"
// and a port; and the e-mail-style password of the FTP road's anonymous login.
inline constexpr char kDefaultFirmwareServer[] = "ftp.brantoke.com";
inline constexpr char kDefaultFTPPassword[] = "qlx3742utility@localhost";
inline constexpr int kMacroCount = 16;

// Reads the link, folder, logging, page, mode and macro keys into the shared state and the
// window's properties, in the start-up's order: "PortField", "PortCheck", "PortName", the three
// folders, "Verbose", "Network", "NetworkIP", "NetworkPort", "Tab", "AdvancedMode", then
// "Macro1Button".."Macro16Button" and "Macro1Command".."Macro16Command" (appended to the
// window's arrays). Also sets Window1.m_Port to -1 and the firmware state to "Unknown". A saved
// page outside 0-4 is taken as 0. Menu marks and controls are the caller's to set from these.
void readStartupSettings(Window1& window);

// "winLEFT", "winWIDTH", "winTOP", "winHEIGHT", read in that order; each defaults to current's.
QRect readWindowGeometry(const QRect& current);

// "First": 0 (also when absent) means the terms have not been agreed to yet.
qint64 readFirst();

// "FirmwareServer" and "FTPPassword", read from the store whenever a download needs them.
QString firmwareServer();
QString ftpPassword();

// Stores what the shutdown writes, in its order: "PortCheck", "PortField", the four geometry
// keys, "First" = 1 only when the terms were agreed to in this run, "Tab", the three folders,
// "Port", "PortName", "Verbose", "AdvancedMode", the sixteen macro captions and commands.
// "FirmwareServer" and "FTPPassword" are not written: a value set by hand in the file stays as
// it is, and an absent one stays absent (its default is used). The file itself is written by
// EasyPrefs::WritePrefsFile.
void storeShutdownSettings(const Window1& window, const QRect& geometry);

}  // namespace Settings
