// The configuration save and restore and the configuration-memory exchange with the amplifier: one command and its answer, the serial number.
#pragma once

#include <QString>

namespace SaveRestoreConfig {

// The whole configuration save (file dialog, reads from the amplifier, progress, messages) and
// the whole restore; each returns when it has finished, true when it succeeded.
bool Save();
bool Restore();

// Discards pending input, writes command unchanged and waits (running events) until the
// pending input ends with ";": about 765 ms at most. Returns all of it, or the empty text on
// time-out; text without its ";" stays pending for the next exchange's flush.
QString SendCommandGetResponse(const QString& command);

// Sets Globals::m_SerialNumber to 0; in main firmware asks "^sn;" and stores the number in
// characters 4 to 8 of the answer (0 when there is none or it answers another command) and
// returns true. In any other state nothing is sent and the result is false.
bool GetSerialNumber();

}  // namespace SaveRestoreConfig
