// What the simulated amplifier keeps for the settings editor: every user setting, the faults it
// shows per command on demand, and the commands it was sent below their firmware revision.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>

// How the replies of one command misbehave. The command is named by its mnemonic in lower case,
// as the editor sends it: "aeab", "apab", "hsab", "aa", "xk", "bt", "stsab", "staab", "stbab",
// "stnab", "ip", "cp", "nm", "gw", "ma", "dh", "wl", "pf1", "pf2", "abab", and "ae" and "ap" for
// the firmware-3.00 table's per-band commands. A write is answered by the reply of its trailing
// query, so these faults reach writes too.
struct SimEditorFault {
  int silentTries = 0;        // the next n requests get no reply (counted down)
  bool noEcho = false;        // the reply lacks "^" and the mnemonic
  bool shortReply = false;    // the reply is cut to 16 characters (15 and ";")
  bool lowerCaseEcho = false; // the mnemonic comes back in lower case
  int lateSemicolonMs = 0;    // the closing ";" leaves this long after the rest (a split reply)
  bool doubleReply = false;   // two copies of the reply in one write
  QByteArray otherValue;      // a write stores this instead of the value it carries
};

// The defaults are in the form the editor's own page handlers leave unchanged (thresholds of
// three digits, flags "0" or "1", DHCP and Wake-on-LAN 0 or 1).
struct SimEditorSettings {
  QByteArray antEnable = "00000000000";     // per band: "0" both connectors, "1", "2"
  QByteArray antPreferred = "00000000000";  // per band: "0" last used, "1", "2"
  QByteArray hiSwrRetune = "11111111111";   // per band: "1" retune, "0" not
  QByteArray atuModeSwitch = "0";
  QByteArray xcvrKey = "1";
  QByteArray banner = "QLX3742\nSIMULATOR";  // two lines, one line feed between
  // Thresholds in tenths of SWR per band, by kind: stop search, retune, bypass, no match.
  QList<QByteArray> thresholds[4] = {QList<QByteArray>(11, "015"), QList<QByteArray>(11, "020"),
                                     QList<QByteArray>(11, "030"), QList<QByteArray>(11, "050")};
  QByteArray ip = "192.168.1.100";
  QByteArray port = "1500";
  QByteArray mask = "255.255.255.0";
  QByteArray gateway = "192.168.1.1";
  QByteArray mac = "00:04:A3:37:42:01";
  QByteArray dhcp = "0";
  QByteArray wol = "0";
  // The keys' commands, "," between them. The simulator's framing starts a new command at every
  // caret, so its own keys hold none.
  QByteArray pf1 = "bpt18";
  QByteArray pf2 = "bpt01,bpt18";
  QList<int> settingsPerBin = QList<int>(11, 8);
  // The firmware-3.00 table: per band 32 antenna cells ("D", "1", "2") and the preferred antenna
  // ("0" last used, or the antenna's number).
  QList<QByteArray> antennasV3 = QList<QByteArray>(11, "12" + QByteArray(30, 'D'));
  QList<QByteArray> preferredV3 = QList<QByteArray>(11, "0");

  QMap<QByteArray, SimEditorFault> faults;
  // Each command received below the firmware revision that knows it, as received ("wl1",
  // "pf2", "ae05all"); it got no reply.
  QList<QByteArray> violations;
};
