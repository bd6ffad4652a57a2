// Named sets of the simulated amplifier's editor settings, so that the editor's pages can be tried on values that agree, differ, or come in forms the pages rewrite.
#pragma once

#include <QByteArray>
#include <QList>

#include "SimEditorSettings.h"

// The preset names, in the order qlxsim lists them:
//   "agree"       every band alike (the defaults);
//   "differ"      per-band values that differ between bands (connectors, preferred, retune,
//                 thresholds, settings per bin) and a firmware-3.00 table whose bands differ;
//   "thresholds"  thresholds as the amplifier may send them: bypass "25" on every band, retune
//                 "025" on every band, no match "25" on band 0 and "025" on the others, stop
//                 search "005" (below 1.0);
//   "table"       a firmware-3.00 table with antennas on both connectors and numbered preferred
//                 antennas ("12" on 14 MHz);
//   "dhcp2"       DHCP read as 2 (neither on nor off).
QList<QByteArray> editorPresetNames();

// Puts the preset's values into settings; false (nothing changed) for an unknown name.
bool applyEditorPreset(const QByteArray& name, SimEditorSettings& settings);
