// The simulated amplifier's front panel: the 23 front-panel queries and the key, band, power, side and relay commands.
#pragma once

#include <QByteArray>

#include "SimProtocol.h"

// Adds the front panel's commands to the main firmware's table. Queries answer from
// AmpState::panel; the power, side and relay commands set it and answer like their query; the
// key commands ("^bpt" tap, "^bph" hold, two-digit key code, and "^sm;") answer nothing. While
// the amplifier is off it answers nothing but the power commands.
void addFrontPanelCommands(SimCommandTable& table);

// The display's text for panel: two lines joined by one line feed.
QByteArray frontPanelDisplay(const SimFrontPanel& panel);

// The band (0-11) that a tap of key code selects; -1 when the code is no band key.
int bandOfKeyCode(int code);
