// The simulated amplifier's user settings as the settings editor reads and writes them.
#pragma once

#include <QByteArray>

#include "SimProtocol.h"

// Adds the settings editor's commands to the main firmware's table. Each query is answered from
// AmpState::editor with its mnemonic echoed in upper case ("^AEAB" + 11 + ";", "^CP 1500;",
// "^BT" + line 1 + line feed + line 2 + ";", "^AE05ALL" + 32 + ";"); a set command stores its
// value and answers nothing, so a write ("^cp 1600;^cp;") is answered by its trailing query.
// Commands the revision does not know yet (Wake-on-LAN and the PF keys below 1.53, the settings
// per bin below 1.54, the firmware-3.00 table below 3.00) get no reply and are logged in
// AmpState::editor.violations. The faults of AmpState::editor.faults shape the replies.
void addEditorSettingsCommands(SimCommandTable& table);

// The revision text ("01.53", "3.00") as revision x 100 (153, 300); 0 when it is no number.
int revisionTimes100(const QByteArray& revision);
