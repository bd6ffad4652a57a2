// The simulated amplifier's clock: the query "^cc;", the set command and the faults of the answer.
#pragma once

#include <QByteArray>
#include <QDateTime>

#include "SimProtocol.h"

// Adds "^cc" to the main firmware's table. "^cc;" answers "^cc" + YY-MM-DDThh:mm:ss + ";" (21
// characters) from AmpState::clock, silenced, cut to 20 characters, in pieces or followed by
// the trailing text as its fault says. "^cc" + a value of that layout + ";" sets the clock,
// is recorded and answers nothing; any other value is not understood.
void addClockCommands(SimCommandTable& table);

// The clock's value now, as a time without a zone (kept in UTC terms).
QDateTime simClockNow(const SimClock& clock);
// The value as the clock commands carry it: "25-03-07T14:05:09".
QByteArray simClockText(const QDateTime& time);
// The value of a set command's text; invalid when the text has not that layout.
QDateTime simClockFromText(const QByteArray& text);

// The pieces of an answer under the Pieces fault: this many bytes each, this far apart.
inline constexpr int kSimClockPieceBytes = 7;
inline constexpr double kSimClockPieceGapMs = 40.0;
