// The preference keys and defaults every area may read: the window geometry, the terms, the firmware server.
#pragma once

#include <QRect>
#include <QString>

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

// "winLEFT", "winWIDTH", "winTOP", "winHEIGHT", read in that order; each defaults to current's.
QRect readWindowGeometry(const QRect& current);

// "First": 0 (also when absent) means the terms have not been agreed to yet.
qint64 readFirst();

// "FirmwareServer" and "FTPPassword", read from the store whenever a download needs them.
QString firmwareServer();
QString ftpPassword();

}  // namespace Settings
