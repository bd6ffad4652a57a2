// The preference keys every area may read.
#include "core/Settings.h"

#include "core/EasyPrefs.h"

namespace Settings {

// Reads shared preferences from the store at each call and keeps no copy, so a changed value shows
// at the next read.
QRect readWindowGeometry(const QRect& current) {
  using namespace EasyPrefs;
  // Only an absent key falls back to current; a stored text that is no number gives 0.
  const qint64 left = GetPrefNumber("winLEFT", current.left());
  const qint64 width = GetPrefNumber("winWIDTH", current.width());
  const qint64 top = GetPrefNumber("winTOP", current.top());
  const qint64 height = GetPrefNumber("winHEIGHT", current.height());
  return QRect(int(left), int(top), int(width), int(height));
}

qint64 readFirst() { return EasyPrefs::GetPrefNumber("First", 0); }

QString firmwareServer() { return EasyPrefs::GetPrefString("FirmwareServer", kDefaultFirmwareServer); }
QString ftpPassword() { return EasyPrefs::GetPrefString("FTPPassword", kDefaultFTPPassword); }

}  // namespace Settings
