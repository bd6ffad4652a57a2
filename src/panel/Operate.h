// The front panel's state: the latest value of every quantity the amplifier reports, the relay tables and the page's shared flags.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <QtGlobal>

// Program-wide globals that live for the whole run; nothing resets them, so the last values
// are painted again whenever the Operate page comes back. The decoder, the poll cycle, the
// painting and the page's handlers read and write them directly.
namespace Operate {

// ---- values the reply decoder stores ----
inline QString m_currentDisplay;     // two lines separated by one line feed
inline QString m_currentMode;        // "0" standby, "1" operate
inline QString m_currentSide;        // "T" transmitter side, "A" antenna side
inline QString m_currentAtuMode;     // "B" or "I"
inline QString m_currentTuneState;   // "0" while no tune runs
inline QString m_currentFrequency;   // as reported, up to 5 characters
inline qint64 m_currentAntenna = 0;
inline qint64 m_currentBand = 0;     // 0-10 the amateur bands, 11 AUX
inline qint64 m_currentAtuInline = 0;
inline quint8 m_currentCapacitor = 0;  // bit i closes relay s_rgwCapacitors[i]
inline quint8 m_currentInductor = 0;   // bits 0-6 close relays s_rgwInductors[i]; bit 7 has none
inline qint64 m_currentFault = 0;
inline qint64 m_currentOverdrive = 0;
inline quint8 m_currentPowerStatus = 0;  // 0 off, anything else on
inline qint64 m_currentPACurrent = 0;
inline qint64 m_currentPAVoltage = 0;    // millivolts
inline qint64 m_currentPowerForward = 0;
inline qint64 m_currentPowerInput = 0;
inline qint64 m_currentPowerReflected = 0;
inline qint64 m_currentPowerDissipated = 0;
inline qint64 m_currentSwr = 0;          // times 10
inline qint64 m_currentSwrBypass = 0;    // times 10
inline qint64 m_currentTemp = 0;         // degrees Celsius

// ---- flags shared by the painting and the page's handlers ----
inline bool m_updatingControls = false;  // True while the page is being painted
inline bool m_CapacitorChanged = false;  // a typed capacitance gave a new relay mask
inline bool m_InductorChanged = false;   // a typed inductance gave a new relay mask

// ---- relay values, entry i = the relay that mask bit i switches; empty until filled ----
inline QList<qint64> s_rgwCapacitors;    // picofarads, 8 entries
inline QList<qint64> s_rgwInductors;     // nanohenries, 7 entries

// Fills both relay tables; the main window's open event calls it once, before the Operate
// page can be shown. A second call leaves the tables as they are.
void fillRelayTables();

// The longest unfinished reply the receive buffer keeps. A real reply (the display's two
// lines being the longest) is far shorter, so a longer run of text without ";" is noise or a
// reply whose start was lost; it is dropped rather than left to grow without end.
inline constexpr qsizetype kMaxPendingReply = 1024;

// Decodes every complete reply in buffer into the state and leaves only the unfinished last
// reply in it (dropped when longer than kMaxPendingReply). Returns whether a display reply was
// decoded, which clears the poll cycle to send its next batch.
bool decodeReplies(QString& buffer);

// Decodes one reply without its ";". Unknown, empty or misplaced replies change nothing.
// Returns whether it was a display reply.
bool decodeReply(QStringView reply);

}  // namespace Operate
