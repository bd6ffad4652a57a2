// What the Port page's handlers share: the serial port the page names and the one way it is opened.
#pragma once

#include <QString>

class DataIO;
class Window1Controls;

// The serial port the Port page names: the typed path while PortCheck is ticked, else the
// selected row of SerialPortMenu (empty when none).
QString portPageSerialPort(Window1Controls& window);

// Closes the serial link and opens it on path. A port that does not open is reported
// ("Unable to open serial port " + path) and false returned. While the network is the link the
// choice is only recorded and the network is left alone.
bool reopenSerialLink(DataIO& link, const QString& path);

// Closes the serial link; the network link is left alone.
void closeSerialLink(DataIO& link);
