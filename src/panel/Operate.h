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
// A typed total gave the bank a new relay mask (sent at once); the bank's arrows rest until
// the page is painted again.
inline bool m_CapacitorChanged = false;
inline bool m_InductorChanged = false;

// ---- relay values, entry i = the relay that mask bit i switches; empty until filled ----
inline QList<qint64> s_rgwCapacitors;    // picofarads, 8 entries
inline QList<qint64> s_rgwInductors;     // nanohenries, 7 entries

// Fills both relay tables; the main window's open event calls it once, before the Operate
// page can be shown. A second call leaves the tables as they are.
void fillRelayTables();

// Text values of the state compare without regard to letter case ("t" is the side "T").
inline bool isText(const QString& value, QStringView text) { return value.compare(text, Qt::CaseInsensitive) == 0; }

// The total value of the relays a mask closes: the sum of values[i] over its set bits i (bits
// without a table entry add nothing).
quint32 relayTotal(quint8 mask, const QList<qint64>& values);

// ---- the poll cycle ----

// The seven query batches, written one at a time in rotation; each ends with the display
// query, whose reply clears the cycle to send the next one.
inline constexpr qint64 kQueryBatchCount = 7;
// Ticks of the poll timer without a display reply after which the next batch goes anyway.
inline constexpr qint64 kPollWatchdogTicks = 40;
// The watchdog's count (cnt) of ticks that found the cycle waiting, over the whole run; cleared
// only when it reaches kPollWatchdogTicks.
inline qint64 s_pollWatchdogCount = 0;

// While the page is shown, the serial port's receive events rest from one poll tick to the next:
// the decoder's values are first looked at by the tick, so the tick takes in what has arrived
// before it paints and decides on the next batch. The rest outlasts the poll timer's 50 ms
// period so that the tick ends it; it ends by itself only when no tick comes.
inline constexpr int kReceiveRestMs = 60;

// The text of batch number (1 to kQueryBatchCount); empty for any other number.
QString queryBatchText(qint64 number);
// Writes batch number through the main window's link in one write, without waiting for the
// replies (they come back through the receive event and the decoder). Other numbers write
// nothing.
void queryBatch(qint64 number);
void queryBatch1();
void queryBatch2();
void queryBatch3();
void queryBatch4();
void queryBatch5();
void queryBatch6();
void queryBatch7();

// Discards pending input, writes command and waits in 10 ms event-loop steps until the text
// received ends with ";"; returns that text (everything received, as UTF-8), or an empty text
// after waitLimit + 1 steps. While it waits the receive event leaves the link to it.
QString sendCommandResponse(const QString& command, qint64 waitLimit);

// Asks for the antenna, at most four times until a reply holds "^an". False when nothing came;
// otherwise True, with whatever the reply holds decoded into the state (the antenna from its
// "^AN" reply, all of its digits). Either way the poll cycle is cleared to send its next batch.
bool queryAntenna();

// ---- painting ----

// Paints the whole Operate page from the state; sends nothing. The controls' own change events
// raised meanwhile find m_updatingControls (or the main window's start-up guard) raised.
void updateControls();
// Shows the efficiency read-out, in advanced mode only; a DC input of 0 leaves it alone.
void OnEfficiencyChanged();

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
