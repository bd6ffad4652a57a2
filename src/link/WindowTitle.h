// The main window's title, with or without the amplifier the link found.
#pragma once

#include <QString>

class Window1Controls;

namespace WindowTitle {

// "Brantoke QLX3742 Utility Revision " + version: the title when no amplifier is known.
QString plain();
// The title after a successful probe: version, serial number and where the amplifier is (the
// network address, or the serial port and its speed).
QString connected(Window1Controls& window);

}  // namespace WindowTitle
