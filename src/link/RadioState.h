// Finding out what answers on the link: serial speed, main firmware or boot loader, revision, serial number.
#pragma once

#include <QString>

// Every operation talks through the shared link (DataIO::shared()) and leaves its findings in
// Globals: m_FirmwareStatus ("Main", "BootLoader" or "Unknown"), m_dwBaudRate, m_dwMcuVersion,
// m_strMcuVersion and m_SerialNumber. None shows
// a message; the only output besides the results is the verbose "Send"/"Response" lines.
namespace RadioState {

// Payload of the last reply SendReadCommand read, stripped of its echo and ";".
inline QString strResult;
// Last revision read: version x 100 (125 for 1.25), 9999 when unreadable.
inline double dwVersionResult = 0;
// Last revision read as "NN.NN", "99.99" when unreadable.
inline QString strVersionResult;

// The re-synchronisation entry: one probe and up to retries more, 50 ms apart. True when the
// boot loader answered the first probe, or the main firmware answered and its revision and
// serial number were read; then the state names the device. A probe that answers without
// identifying anything fails like silence and is retried; in a retry only main firmware counts.
bool Refresh(int retries);

// Sets the firmware state: the serial speed (at most passes sweeps) or, on the network, no
// probe at all; then the identification where the speed does not already tell. False only
// when no serial trial speed answered.
bool SenseStatus(int passes);

// Sweeps 230400 down to 4800 bit/s, at most passes times (passes >= 1), and returns the speed
// that answered ";;;" (also left in Globals::m_dwBaudRate and on the link), 0 for none.
double SenseBaudRate(int passes);

// One trial speed: sets the link to code, writes ";;;" and takes the first text that comes
// within 10 ticks. True (and found set) when it holds ";".
bool TestBaudRate(double speed, int code, bool& found);

// Stores status; true for "BootLoader" or "Main" (any case). Any other state clears the speed
// and the revision.
bool setStatus(const QString& status);

// In main firmware reads the revision ("^rv;") into the globals; in every state returns
// ReadSerialNumber (false outside main firmware). The argument is unused.
bool ReadFirmWareVersions(int unused = 0);

// Sets Globals::m_SerialNumber to 0; in main firmware asks "^sn;" (the configuration memory's
// exchange) and stores the number in characters 4 to 8 of the answer (0 when there is none or
// it answers another command) and returns true. In any other state nothing is sent and the
// result is false. SaveRestoreConfig::GetSerialNumber is this read.
bool ReadSerialNumber();

// Sends a revision query and decodes its payload into dwVersionResult and strVersionResult.
bool SendReadVersionCommand(const QString& command);

// In main firmware: flushes, sends command, reads its reply for at most 60 ticks (sleeping,
// so no receive handler takes it) and leaves the payload in strResult. True in main firmware
// even on time-out; outside it sends nothing and returns false.
bool SendReadCommand(const QString& command);

}  // namespace RadioState
