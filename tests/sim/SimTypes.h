// Shared vocabulary of the amplifier simulator: modes, transports, pacing, log records, faults, state.
#pragma once

#include <QByteArray>
#include <QList>

#include "SimEditorSettings.h"

// What the simulated amplifier runs; each mode has its own protocol (command table or byte protocol).
enum class SimMode { MainFirmware, BootLoader };

enum class SimTransport { Pty, Tcp };

// How replies leave the simulator: at once, byte by byte at line rate (as on a wire), or each
// reply in one write once its last byte would have left the line (as a serial-to-network bridge).
enum class SimPacing { Instant, Bytewise, WholeReply };

// One chunk the program wrote, as the simulator read it.
struct SimWrite {
  double ms = 0;  // since the simulator was created, steady clock
  int baud = 0;   // line speed the program had set on the pty at that moment; 0 over TCP
  SimTransport transport = SimTransport::Pty;
  QByteArray bytes;
};

enum class SimGarbage { Off, Before, Instead };

// Points in the amplifier's work that a fault can wait for, as the protocols report them.
enum class SimMilestone {
  BlockAcknowledged,  // the boot ROM answered an image block "A"
  BatchAnswered,      // the display query "^ds;", which ends every poll batch, was answered
};

// The fault switchboard. The persistent switches hold until changed; the one-shot ones are
// consumed by the simulator (a later faults() shows them cleared).
struct SimFaults {
  bool silent = false;       // the amplifier acts on commands but sends nothing
  int replyDelayMs = 0;      // every reply leaves this much later
  SimGarbage garbage = SimGarbage::Off;
  QByteArray garbageBytes;   // sent as given; empty means randomGarbageCount random bytes
  int randomGarbageCount = 8;
  QList<int> dropFromNextReply;  // one shot: these byte positions (0-based) of the next reply are lost
  int hangUpAfterReceived = -1;  // one shot: hang up once this many more bytes have arrived
  int hangUpAfterSent = -1;      // one shot: hang up once this many more reply bytes have left
  double silentUntilMs = -1;     // nothing is sent until this moment (the simulator's clock, as nowMs)
  // One shot: hang up once this many more image blocks (at least one) have been acknowledged, or
  // poll batches answered, and the last answer has left the line.
  int hangUpAfterBlocks = -1;
  int hangUpAfterBatches = -1;
  // One shot: once this many more image blocks (at least one) have been acknowledged, the
  // amplifier goes silent (as silent above) while the link stays up.
  int silentAfterBlocks = -1;
  // One shot: once this many more reply bytes have left, the rest of the reply waits on the
  // line until AmpSimulator::releaseHeldReply.
  int holdAfterSent = -1;
};

// The front panel: what the amplifier's 23 front-panel queries report, in the units the replies
// carry. The key, band, power, side and relay commands change it (FrontPanel.h).
struct SimFrontPanel {
  bool powerOn = true;         // while off, only the power commands are answered
  QByteArray mode = "0";       // "0" standby, "1" operate
  QByteArray side = "A";       // "T" capacitors on the transmitter side, "A" on the antenna side
  QByteArray atuMode = "I";    // "B" or "I"
  QByteArray tuneState = "0";  // "0" no tune running
  QByteArray frequency = "14175";
  int antenna = 1;
  int antennaCount = 2;        // ANTENNA steps through 1..antennaCount
  int band = 5;                // 0-10 the bands from 1.8 to 50 MHz, 11 AUX
  int atuInline = 1;
  quint8 capacitor = 0x09;
  quint8 inductor = 0x05;
  int fault = 0;
  int overdrive = 0;
  int paCurrent = 0;
  int paVoltage = 52345;       // millivolts
  int powerForward = 0;
  int powerInput = 0;
  int powerReflected = 0;
  int powerDissipated = 0;
  int swr = 10;                // times 10
  int swrBypass = 15;          // times 10
  int temp = 35;               // degrees Celsius
  QList<QByteArray> keys;      // every key command received ("bpt18", "bph01", "sm"), oldest first
};

// How the boot ROM misbehaves on demand. The counts are used up as the boot ROM acts.
struct BootRomFaults {
  int refuseUnlock = 0;                // this many "U" are answered "N" before unlockReply is given
  QByteArray unlockReply = "A";        // the answer to "U"; empty: none
  QByteArray eraseReply = "A";         // the answer to "P" ("A" erases); empty: none
  QByteArray strayBeforeEcho;          // sent just before the echo of "D"
  bool echoDownload = true;            // false: "D" gets no echo and opens nothing
  int refuseBlocks = 0;                // this many sound image blocks are answered "N", not written...
  int refuseFromBlock = 0;             // ...once this many have been written since the erase
  int blockAnswerDelayMs = 0;         // a written image block's "A" leaves this much later
  int dropFrom = -1;                   // the download byte (0: the first after the echo) from which...
  int dropCount = 0;                   // ...this many received bytes are lost on the line
  QByteArray endBlockReply = "B";      // the answer to a sound end block; only "B" ends the download
  QByteArray versionReply = "V1.00;";  // the answer to "V;"; empty: none
};

// How the answer to a tuner-memory erase misbehaves. The answer is the erase's own reply and
// the revision that the "^rv;" after it reports; the fault acts on them together.
enum class SimEraseFault { None, Silent, SevenCharacters, EightCharacters, Pieces };

// The antenna tuner's memories: the erases received and how they are answered.
struct SimTunerMemories {
  QList<QByteArray> erased;  // each erase's band and antenna as sent ("001", "03", "AB7"), oldest first
  QByteArray eraseReply;     // the erase's own reply; empty: none
  SimEraseFault fault = SimEraseFault::None;
  bool answerHeld = false;   // an erase under a fault waits for its "^rv;"
};

// How the answer to the clock query "^cc;" misbehaves.
enum class SimClockFault { None, Silent, TwentyCharacters, Pieces, TrailingText };

// The amplifier's clock: it runs offsetSecs from the computer's UTC until a set moves it.
struct SimClock {
  qint64 offsetSecs = 0;
  QList<QByteArray> sets;  // each set's value ("25-03-07T14:05:09"), oldest first
  SimClockFault fault = SimClockFault::None;
  QByteArray trailingText = "^RV01.25;";  // what TrailingText sends after the reply
};

// The configuration reset "^ec" + guard word + ";": what it received, and the line speed the
// amplifier comes back at once a reset has been followed by a power-off.
struct SimConfigReset {
  int resets = 0;               // guarded commands taken: the factory image was restored
  QList<QByteArray> refused;    // the words of "^ec" commands that did nothing
  int baudAfterReset = 0;       // 0: the speed stays
  bool speedChangeDue = false;  // a reset waits for the next "^on0;" to change the speed
};

// What the amplifier is and says. Later subsystems add their own fields here.
struct AmpState {
  SimMode mode = SimMode::MainFirmware;
  int baudRate = 38400;  // the amplifier's own line speed
  QByteArray identMain = "^QLX3742;";
  QByteArray identBootLoader = "^qlx3742;";
  // This many more identifications come garbled ("^QLx3742;", no model word in it) before the
  // mode's own answer: a first identification after start-up or a reset that the line spoilt.
  int garbledIdentifications = 0;
  QByteArray revision = "01.25";
  QByteArray serialNumber = "01234";
  // A bare ";" is an empty command; the amplifier answers it so a probe can sense the speed.
  QByteArray emptyCommandReply = ";";
  // True: a burst of bare ";" (such as ";;;") gets one answer, so no stray answers trail the
  // probe into the next exchange at slow speeds. False: every bare ";" is answered.
  bool emptyBurstAnsweredOnce = true;
  QByteArray unknownCommandReply;  // empty: unknown commands get no answer
  SimFrontPanel panel;
  SimEditorSettings editor;  // the settings editor's settings (EditorSettings.h)

  // ---- the boot ROM (entered by "^ld;" in main firmware, left by its reset "R") ----
  int bootRomBaudRate = 38400;     // the speed the hand-over switches the line to
  int mainFirmwareBaudRate = 0;    // the main firmware's speed, kept while the boot ROM runs
  QByteArray revisionAfterReset;   // what the main firmware reports after the reset; empty: revision
  // The program flash from 0x1D000000 (0x80000 bytes once erased; empty before), as written.
  QByteArray flash;
  int blocksWritten = 0;           // image blocks taken since the last erase
  bool downloadEnded = false;      // the end block was accepted
  BootRomFaults bootRom;

  SimTunerMemories tuner;
  SimClock clock;
  SimConfigReset configReset;
};
