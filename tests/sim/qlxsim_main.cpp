// qlxsim: the amplifier simulator as a program, for trying the utility by hand without an amplifier.
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>

#include "AmpClock.h"
#include "AmpSimulator.h"
#include "FaultTable.h"
#include "ConfigMemory.h"
#include "EditorPresets.h"
#include "platform/SerialPorts.h"

namespace {

// Option texts may carry \r, \n, \t, \\ and \xHH, so any byte can be given.
QByteArray unescape(const QString& text) {
  // Latin-1 gives one byte for one character, so the index steps below count bytes of the result.
  const QByteArray in = text.toLatin1();
  QByteArray out;
  for (qsizetype i = 0; i < in.size(); ++i) {
    // A backslash at the very end has nothing to escape and is kept as itself.
    if (in[i] != '\\' || i + 1 >= in.size()) {
      out += in[i];
      continue;
    }
    // i now stands on the letter after the backslash; the loop's own ++i then steps past it.
    const char c = in[++i];
    if (c == 'r') out += '\r';
    else if (c == 'n') out += '\n';
    else if (c == 't') out += '\t';
    else if (c == 'x' && i + 2 < in.size()) {
      // The branch condition made sure that two more characters follow the x. For \x3B, mid gives
      // "3B", 59 is appended as one byte (a semicolon), and i skips the two digits. Digits that do
      // not parse leave \x in the output and are then read as ordinary text; \x3 at the end of the
      // text misses the condition and comes out as x3.
      bool ok = false;
      const int v = in.mid(i + 1, 2).toInt(&ok, 16);
      if (ok) {
        out += char(v);
        i += 2;
      } else {
        out += "\\x";
      }
    } else out += c;
  }
  return out;
}

// Makes received or sent bytes fit on one trace line: a carriage return becomes \x0D. The result
// is in the form unescape reads, so text copied from a trace can be given back to an option such
// as --unknown-reply.
QByteArray printable(const QByteArray& bytes) {
  QByteArray out;
  for (char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    // The backslash itself is written as \x5C, otherwise a received \x41 could not be told from an
    // escaped byte. toUpper touches just the digits; the x stays lower-case, as unescape needs it.
    if (u >= 32 && u < 127 && c != '\\') out += c;
    else out += "\\x" + QByteArray::number(u, 16).rightJustified(2, '0').toUpper();
  }
  return out;
}

// std::exit ends the process here with status 2, so code after a call may rely on the tested
// condition having held. The destructors of main's local objects do not run on this way out.
void fail(const QString& message) {
  std::fprintf(stderr, "qlxsim: %s\n", qPrintable(message));
  std::exit(2);
}

// Both bounds are allowed values. Call it after isSet: an option that was not given has an empty
// value, which does not parse and ends the program. With --baud 49 the message reads "--baud wants
// a number from 50 to 4000000".
int intValue(const QCommandLineParser& p, const QString& name, int min, int max) {
  bool ok = false;
  const int v = p.value(name).toInt(&ok);
  if (!ok || v < min || v > max) fail(QString("--%1 wants a number from %2 to %3").arg(name).arg(min).arg(max));
  return v;
}

}  // namespace

int main(int argc, char** argv) {
  // Stopping by a signal goes through the event loop, so the pty link is removed on the way out.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGHUP);
  // This comes before the application object because a new thread inherits the mask of the one
  // that creates it. A thread with these signals unblocked could take one by its default action,
  // which kills the process before the signalfd below reports it.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName("qlxsim");
  QCommandLineParser p;
  p.setApplicationDescription(
      "Simulates a QLX3742 amplifier on a pseudo-terminal and/or TCP on 127.0.0.1.\n"
      "Prints where it serves (\"pty: PATH\", \"tcp: 127.0.0.1:PORT\") and runs until killed.\n"
      "Without --pty or --tcp it serves both, on a free TCP port.");
  p.addHelpOption();
  // An entry with a third text takes a value and that text names it in the help; one without is a
  // plain switch. No entry sets a default value, so the defaults named in the help come from the
  // simulator's state or the code below.
  p.addOptions({
      {"pty", "Serve a pseudo-terminal; prints its slave device path."},
      {"link", "Keep a symbolic link at <path> pointed at the pty's slave.", "path"},
      {"tcp", "Serve TCP on 127.0.0.1:<port> (0 chooses a free port).", "port"},
      {"baud", "The amplifier's line speed in bit/s (default 38400). Over the pty it understands only "
               "what the program wrote at this speed, and its replies reach a program at another speed "
               "as wrong bytes.", "bps"},
      {"no-speed-rule", "Over the pty the amplifier hears and is heard at any speed the program sets."},
      {"bootloader", "Run the boot loader (the boot ROM, which takes firmware blocks) instead of the main "
                     "firmware (speed 38400 unless --baud). The main firmware's ^ld; hands over to it."},
      {"revision", "Revision reported to ^rv; (default 01.25).", "text"},
      {"firmware", "The firmware revision, 1.52, 1.53, 1.54 or 3.00 (reported to ^rv; as 01.52 ...). It decides "
                   "which settings the editor may read and write: Wake-on-LAN and the PF keys from 1.53, the "
                   "ATU settings per bin from 1.54, the 32-antenna table from 3.00; commands of a later "
                   "revision get no reply.", "rev"},
      {"editor-preset", "Settings the editor reads: agree (every band alike, the default), differ (bands that "
                        "differ), thresholds (read as 25, 025 and 005), table (a 3.00 antenna table with numbered "
                        "preferred antennas), dhcp2 (DHCP read as 2).", "name"},
      {"loaded-revision", "Revision reported after a firmware load's reset (default: --revision).", "text"},
      {"serial", "Serial number reported to ^sn; (default 01234).", "text"},
      {"unknown-reply", "Reply to unknown commands (default: none).", "text"},
      {"empty-reply", "Reply to a bare ; (default ;). Texts take \\r \\n \\t \\\\ \\xHH.", "text"},
      {"instant", "No line pacing: each reply leaves at once in one write."},
      {"no-input-pacing", "Received bytes reach the amplifier at once, not at line rate."},
      {"silent", "Fault: answer nothing."},
      {"delay", "Fault: every reply leaves <ms> late.", "ms"},
      {"garbage", "Fault: garbage \"before\" or \"instead\" of every reply.", "where"},
      {"garbage-bytes", "The garbage to send (default: 8 random bytes).", "text"},
      {"hangup-after", "Fault: hang up once <n> bytes have been received.", "n"},
      {"hangup-after-sent", "Fault: hang up once <n> reply bytes have been sent.", "n"},
      {"fault-table", "Fill the configuration memory's fault table with 40 sample records (newest in slot 12)."},
      {"memory", "Load the configuration memory from <file>: a raw image of up to 0x40000 bytes, or a "
                 "saved configuration file (its MEM4 lines). Default: a known pattern.", "file"},
      {"memory-zero", "Start with the configuration memory zeroed (before --memory)."},
      {"memory-dump", "Write the configuration memory as a raw 0x40000-byte image to <file> when stopped.", "file"},
      {"memory-lower-case", "Answer configuration-memory reads with lower-case hex digits."},
      {"hangup-after-blocks", "Fault: hang up once the boot ROM has acknowledged <n> firmware blocks.", "n"},
      {"hangup-after-batches", "Fault: hang up once <n> Operate page poll batches have been answered.", "n"},
      {"silent-after-blocks", "Fault: answer nothing once the boot ROM has acknowledged <n> firmware blocks; "
                              "the link stays up.", "n"},
      {"garbled-identifications", "Fault: the next <n> identifications (^I;) come garbled, without the model "
                                  "word.", "n"},
      {"write-answer-lost-at", "Fault: the configuration-memory write of <address> (hexadecimal, a multiple of "
                               "64) is stored, but its answer never comes.", "address"},
      {"trace", "Print every chunk received (<-) and reply sent (->), with time and line speed."},
      {"erase-reply", "Reply to a tuner-memory erase ^em...; (default: none).", "text"},
      {"erase-fault", "Fault: the answer to an erase and its ^rv; is \"silent\", \"seven\" or "
                      "\"eight\" characters only or comes in \"pieces\".", "fault"},
      {"clock", "The amplifier's clock to start from, as YY-MM-DDThh:mm:ss (default: the computer's UTC).", "time"},
      {"clock-fault", "Fault: the answer to ^cc; is \"silent\", \"short\" (20 characters), in \"pieces\" "
                      "or followed by \"trailing\" text.", "fault"},
      {"baud-after-reset", "The line speed in bit/s the amplifier comes back at after a configuration "
                           "reset and its power-off.", "bps"},
  });
  // For tools/try-simulator.sh: the serial ports the program's Port page lists, by the program's
  // own list, one a line; the program opens a typed device only in place of one of them.
  QCommandLineOption listPorts("list-serial-ports", "Print the serial ports the utility lists and stop.");
  listPorts.setFlags(QCommandLineOption::HiddenFromHelp);
  p.addOption(listPorts);
  // process() itself prints the help or an error and exits, so from here on the options are known
  // ones with their values present.
  p.process(app);
  // Handled before the simulator exists, so listing the ports creates no pseudo-terminal and no
  // listener.
  if (p.isSet(listPorts)) {
    for (const QString& port : serialPortNames()) std::printf("%s\n", qPrintable(port));
    return 0;
  }

  // The simulator is configured completely before startPty and startTcp, so the first byte a
  // program sends already meets the chosen state and faults.
  AmpSimulator sim;
  QString error;
  // The boot loader's speed goes in first, so that a --baud given as well replaces it.
  if (p.isSet("bootloader")) {
    sim.setMode(SimMode::BootLoader);
    sim.setBaudRate(38400);
  }
  if (p.isSet("baud")) sim.setBaudRate(intValue(p, "baud", 50, 4000000));
  if (p.isSet("revision")) sim.setRevision(p.value("revision").toLatin1());
  // Placed after --revision, so --firmware wins when both are given. The text must match exactly
  // (01.52 is refused) and is then padded to five characters: 1.52 becomes 01.52.
  if (p.isSet("firmware")) {
    const QString rev = p.value("firmware");
    if (!QStringList{"1.52", "1.53", "1.54", "3.00"}.contains(rev)) fail("--firmware wants 1.52, 1.53, 1.54 or 3.00");
    sim.setRevision(rev.rightJustified(5, '0').toLatin1());
  }
  if (p.isSet("editor-preset")) {
    bool known = false;
    // known is set through the reference while updateState runs, and read right after it returns.
    sim.updateState([&](AmpState& s) { known = applyEditorPreset(p.value("editor-preset").toLatin1(), s.editor); });
    if (!known) fail("--editor-preset wants agree, differ, thresholds, table or dhcp2");
  }
  if (p.isSet("loaded-revision"))
    sim.updateState([&](AmpState& s) { s.revisionAfterReset = p.value("loaded-revision").toLatin1(); });
  if (p.isSet("serial")) sim.setSerialNumber(p.value("serial").toLatin1());
  // The two replies pass through unescape and are sent as given, so the text must bring its own
  // ending, as in "?;". The revision and the serial number above are taken literally.
  if (p.isSet("unknown-reply")) sim.setUnknownCommandReply(unescape(p.value("unknown-reply")));
  if (p.isSet("empty-reply")) sim.setEmptyCommandReply(unescape(p.value("empty-reply")));
  if (p.isSet("instant")) {
    sim.setPacing(SimTransport::Pty, SimPacing::Instant);
    sim.setPacing(SimTransport::Tcp, SimPacing::Instant);
  }
  if (p.isSet("no-input-pacing")) sim.setInputPacing(false);
  if (p.isSet("no-speed-rule")) sim.setSpeedRule(false);

  // The reference is used again for the dump after the event loop. The order of the next steps
  // decides what ends up in memory: zeros first, then the file, then the sample fault records
  // written over both.
  SimConfigMemory& memory = sim.configMemory();
  if (p.isSet("memory-zero")) memory.fill('\0');
  if (p.isSet("memory") && !memory.loadFile(p.value("memory"), &error)) fail(error);
  memory.setLowerCaseDigits(p.isSet("memory-lower-case"));
  if (p.isSet("fault-table")) SimFaultTable::fillSample(memory);
  if (p.isSet("write-answer-lost-at")) {
    bool ok = false;
    // Read as hexadecimal: 1C0 is 448, seven times 64, and is accepted; 1C8 is 456 and is refused.
    // The highest address that passes is 3FFC0.
    const qint64 address = p.value("write-answer-lost-at").toLongLong(&ok, 16);
    if (!ok || address < 0 || address >= 0x40000 || address % 64 != 0)
      fail("--write-answer-lost-at wants a hexadecimal block address below 0x40000, a multiple of 0x40");
    // Copied, changed and put back, so the other memory faults keep their values.
    SimConfigMemoryFaults memoryFaults = memory.faults();
    memoryFaults.writeAnswerLostAt = address;
    memory.setFaults(memoryFaults);
  }
  if (p.isSet("garbled-identifications")) {
    // The upper bound 1 << 30 is 1073741824, which still fits an int.
    const int count = intValue(p, "garbled-identifications", 1, 1 << 30);
    sim.updateState([count](AmpState& s) { s.garbledIdentifications = count; });
  }
  if (p.isSet("erase-reply"))
    sim.updateState([&](AmpState& s) { s.tuner.eraseReply = unescape(p.value("erase-reply")); });
  if (p.isSet("erase-fault")) {
    const QString fault = p.value("erase-fault");
    // None does not survive the chain below, since an unknown word ends in fail.
    SimEraseFault f = SimEraseFault::None;
    if (fault == "silent") f = SimEraseFault::Silent;
    else if (fault == "seven") f = SimEraseFault::SevenCharacters;
    else if (fault == "eight") f = SimEraseFault::EightCharacters;
    else if (fault == "pieces") f = SimEraseFault::Pieces;
    else fail("--erase-fault wants \"silent\", \"seven\", \"eight\" or \"pieces\"");
    sim.updateState([f](AmpState& s) { s.tuner.fault = f; });
  }
  if (p.isSet("clock")) {
    const QDateTime start = simClockFromText(p.value("clock").toLatin1());
    // Tested before use, because secsTo returns 0 for an invalid date and a mistyped time would
    // pass as the computer's own.
    if (!start.isValid()) fail("--clock wants YY-MM-DDThh:mm:ss");
    // Stored as a distance in seconds from the computer's UTC time, not as a fixed time: a start
    // five minutes ahead gives 300, one in the past a negative number.
    sim.updateState([&](AmpState& s) { s.clock.offsetSecs = QDateTime::currentDateTimeUtc().secsTo(start); });
  }
  if (p.isSet("clock-fault")) {
    const QString fault = p.value("clock-fault");
    SimClockFault f = SimClockFault::None;
    if (fault == "silent") f = SimClockFault::Silent;
    else if (fault == "short") f = SimClockFault::TwentyCharacters;
    else if (fault == "pieces") f = SimClockFault::Pieces;
    else if (fault == "trailing") f = SimClockFault::TrailingText;
    else fail("--clock-fault wants \"silent\", \"short\", \"pieces\" or \"trailing\"");
    sim.updateState([f](AmpState& s) { s.clock.fault = f; });
  }
  if (p.isSet("baud-after-reset")) {
    const int bps = intValue(p, "baud-after-reset", 50, 4000000);
    sim.updateState([bps](AmpState& s) { s.configReset.baudAfterReset = bps; });
  }

  // These faults are gathered in one structure and handed over in a single setFaults call. Those
  // of the memory, the tuner, the clock and the identification live in their own places and were
  // set above.
  SimFaults faults;
  faults.silent = p.isSet("silent");
  if (p.isSet("delay")) faults.replyDelayMs = intValue(p, "delay", 0, 600000);
  if (p.isSet("garbage")) {
    const QString where = p.value("garbage");
    if (where == "before") faults.garbage = SimGarbage::Before;
    else if (where == "instead") faults.garbage = SimGarbage::Instead;
    else fail("--garbage wants \"before\" or \"instead\"");
  }
  // Needs no isSet test: without the option the value is empty, and so are the bytes.
  faults.garbageBytes = unescape(p.value("garbage-bytes"));
  // The two byte counts may be 0; the counts of blocks and batches below start at 1.
  if (p.isSet("hangup-after")) faults.hangUpAfterReceived = intValue(p, "hangup-after", 0, 1 << 30);
  if (p.isSet("hangup-after-sent")) faults.hangUpAfterSent = intValue(p, "hangup-after-sent", 0, 1 << 30);
  if (p.isSet("hangup-after-blocks")) faults.hangUpAfterBlocks = intValue(p, "hangup-after-blocks", 1, 1 << 30);
  if (p.isSet("hangup-after-batches")) faults.hangUpAfterBatches = intValue(p, "hangup-after-batches", 1, 1 << 30);
  if (p.isSet("silent-after-blocks")) faults.silentAfterBlocks = intValue(p, "silent-after-blocks", 1, 1 << 30);
  sim.setFaults(faults);

  if (p.isSet("trace")) {
    // One line for one chunk, since printable turns control bytes into \xHH: for example "120.5
    // pty <-  38400 ^I;". The flush matters when the output goes to a pipe, where stdout is
    // buffered in blocks and a reader would see nothing for a long time.
    sim.setTraceHandler([](const SimWrite& chunk, bool received) {
      std::printf("%10.1f %s %s %6d %s\n", chunk.ms, chunk.transport == SimTransport::Pty ? "pty" : "tcp",
                  received ? "<-" : "->", chunk.baud, printable(chunk.bytes).constData());
      std::fflush(stdout);
    });
  }

  // --link does not count as a choice of transport: alone it goes with the pty served by default,
  // and next to --tcp without --pty it is not looked at.
  const bool both = !p.isSet("pty") && !p.isSet("tcp");
  if (both || p.isSet("pty")) {
    if (!sim.startPty(&error)) fail(error);
    // The link is made before the path is printed, so whoever waits for the "pty:" line can open
    // the link at once.
    if (p.isSet("link") && !sim.setPtyLink(p.value("link"), &error)) fail(error);
    std::printf("pty: %s\n", qPrintable(sim.ptyPath()));
  }
  if (both || p.isSet("tcp")) {
    // The cast cannot cut the number, as intValue stops at 65535. With port 0 the system chooses,
    // which is why the line below prints tcpPort() and not this value.
    const quint16 port = both ? 0 : quint16(intValue(p, "tcp", 0, 65535));
    if (!sim.startTcp(port, &error)) fail(error);
    std::printf("tcp: 127.0.0.1:%u\n", unsigned(sim.tcpPort()));
  }
  // Another process may be waiting on a pipe for these lines, and the event loop would hold them
  // back in the buffer.
  std::fflush(stdout);

  // A hung-up pty is served again under a new path (the --link path follows it), so the
  // program can open the link again as a user would after plugging a cable back in.
  QTimer reserve;
  if (both || p.isSet("pty")) {
    QObject::connect(&reserve, &QTimer::timeout, &app, [&sim] {
      // ptyPath is empty after a hang-up. While it is set there is nothing to do, so a new pair
      // appears up to about 200 ms after the old one went.
      if (!sim.ptyPath().isEmpty()) return;
      QString reason;
      if (!sim.restorePty(&reason)) fail(reason);
      std::printf("pty: %s\n", qPrintable(sim.ptyPath()));
      std::fflush(stdout);
    });
    reserve.start(200);
  }

  // The descriptor becomes readable when one of the blocked signals is pending, and the notifier
  // turns that into quit(). The signal is not read from it, since the first one already ends the
  // loop.
  const int sigFd = signalfd(-1, &stopSignals, SFD_CLOEXEC);
  QSocketNotifier stop(sigFd, QSocketNotifier::Read);
  QObject::connect(&stop, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
  const int rc = app.exec();
  ::close(sigFd);
  // Written after the loop has ended, so the image includes what programs wrote during the run. If
  // writing fails, the exit status is 2 instead of rc.
  if (p.isSet("memory-dump")) {
    if (!memory.dumpFile(p.value("memory-dump"), &error)) fail(error);
    std::printf("memory: %s\n", qPrintable(p.value("memory-dump")));
  }
  return rc;
}
