// The firmware loader: Intel HEX reading and the image that the boot ROM is sent block by block.
#pragma once

#include <QFile>
#include <QString>
#include <QtGlobal>

#include <array>
#include <memory>
#include <vector>

namespace MCULoader {

// The image covers this window of the amplifier's program memory; image offset n holds the
// address kImageBase + n, and every byte no record fills stays kBlankByte.
inline constexpr quint32 kImageBase = 0x1D000000;
inline constexpr quint32 kImageLimit = 0x1D07FFFF;  // a data record must start below it
inline constexpr int kImageSize = 0x80000;
inline constexpr int kImageLastFillable = 0x7FFFE;  // record bytes beyond it are dropped
inline constexpr quint8 kBlankByte = 0xFF;
// Intel HEX record types; 03 and 05 (start addresses) are accepted and ignored.
enum RecordType : quint8 {
  kDataRecord = 0x00,
  kEndOfFileRecord = 0x01,
  kSegmentAddressRecord = 0x02,
  kStartSegmentRecord = 0x03,
  kLinearAddressRecord = 0x04,
  kStartLinearRecord = 0x05,
};
// A block on the wire: 4 address bytes, 512 image bytes, 1 checksum byte.
inline constexpr int kBlockBytes = 517;
inline constexpr int kBlockImageBytes = 512;
// The end block's load address: it closes the download.
inline constexpr quint32 kEndBlockAddress = 0x8FFFFFFF;
// A block is sent at most this many times.
inline constexpr quint32 kBlockTransmissions = 10;
// Sent one at a time to bring the boot ROM back to a block boundary.
inline constexpr quint8 kFillByte = 0xAA;

// How long the amplifier is given at each step of a download, in ticks (60 a second) or
// milliseconds. These are the amplifier's own times; only tests shorten them.
struct BootRomWaits {
  int handOverMs = 4000;   // after "^ld;", for the boot ROM to take over
  int unlockTicks = 30;    // per "U"
  int eraseTicks = 900;    // for "P": erasing the flash takes seconds
  int echoTicks = 300;     // for the echo of "D"
  int blockTicks = 150;    // per transmission of a block
  int fillTicks = 10;      // per fill byte of a resynchronisation
  int versionTicks = 30;   // per "V;"
  int resetMs = 3000;      // after "R", for the main firmware to start
};
inline BootRomWaits bootRomWaits;

// ---- Module state (values at program start) ----

// The open firmware file; pass 1 leaves it open, pass 2 closes its own.
inline std::unique_ptr<QFile> bs;
// Read-OK flag of the readers: every read error clears it and the passes stop on it.
inline bool m_fIsReadOK = false;
// The end-of-file record (type 01) has been read.
inline bool m_fIsEndOfFile = false;
// Running sum of the current record's bytes, wrapping at 16 bits.
inline quint16 m_wCheckSum = 0;
// Byte count of the current record.
inline quint8 m_bcb = 0;
// The current record's data bytes at 0 to count - 1, its checksum byte at count.
inline std::array<quint8, 256> m_abData{};
// Extended address of pass 2, added to each data record's 16-bit address.
inline quint32 m_dwOffset = 0;
// The image: kImageSize bytes once filled, empty otherwise.
inline std::vector<quint8> m_firmwareBuffer;
// The image window's bounds, set by every fill.
inline quint32 m_dwAddressLimitLow = 0;
inline quint32 m_dwAddressLimitHigh = 0;
// Lowest and highest image offsets that records may fill, set by every fill.
inline int m_pbStart = 0;
inline int m_pbEnd = 0;
// One past the highest image byte other than kBlankByte.
inline quint32 m_dwAddressHighestUsed = 0;
// Address of the next block to compose.
inline quint32 m_dwLoadAddress = 0;
// The block being sent.
inline std::array<quint8, kBlockBytes> m_blockBuffer{};
// Resend statistics; they add up over every load of one program run.
inline quint32 m_dwCurrentBlockRetries = 0;
inline quint32 m_dwHighestBlockRetries = 0;
inline quint32 m_dwTotalBlockRetries = 0;
// Reply text of the boot-ROM command in progress.
inline QString tcResponse;

// A record reports each kind of reading fault once, however many characters it spoils: the
// stream ran out inside it, or it held a character that is not a hexadecimal digit.
inline bool recordRanOut = false;
inline bool recordHadBadCharacter = false;

// ---- Intel HEX reading (both passes) ----

// The next character that is not a carriage return or line feed; "" when the stream has no
// byte left, which writes "End File record was not found" (once per record) and clears the
// read-OK flag.
QString ReadChar();
// A hexadecimal digit's value. Any other character shows "ERROR: Bad character in BIN file"
// (once per record), clears the read-OK flag and gives 0; the empty text of an ended stream
// gives 0 silently, its end having been written already.
quint8 NibbleToBin(const QString& character);
// Two digits, high nibble first; added to m_wCheckSum.
quint8 ReadByte();
// Two bytes, high byte first.
quint16 ReadWord();
// Pass 2's start-of-record search: passes over everything up to the next ":" and returns it;
// "" with the read-OK flag cleared when the stream ends first.
QString SkipToColon();
// Pass 1: reads records until one data record, the end-of-file record or an error.
bool ReadNext();
// Pass 1 over the file at a full path: True when it is valid up to its end-of-file record or
// up to the end of the stream. Writes its failure lines itself, none on success, and none
// when no file can be opened there. Needs no device.
bool Verify(const QString& path);
// Verify on a name in the firmware folder, followed by the verdict line.
bool ValidateIntelHex(const QString& name);

// ---- The image (pass 2) ----

// Builds the image from VersionedFilename::m_mstrPath in the firmware folder: True when every
// record up to the end-of-file record was read without error.
bool FillFirmwareBuffer();
// Pass 2: reads records until one data record, the end-of-file record or an error, copying
// data that lands in the image window.
bool ReadLine();
// The address one past the highest image byte other than kBlankByte; kImageBase + 1 when
// there is none above offset 0, so one block is always sent.
quint32 GetHighestUsedAddress();
// Checks the reconciliation word (image offsets 0 and 1, high byte first) of the finished
// image: 0 lets the load go on, 1 means the word is zero, 2 that the image sum is not zero.
quint8 FixupChecksum();

// ---- The load ----

// One firmware load of VersionedFilename::m_mstrPath from end to end: pass 1, the image, the
// boot ROM's download state, the blocks, the end of the download and the revision check.
// True when the amplifier took the whole image and reports the loaded revision. Writes every
// line itself, into the activity log and the load window's log; nothing reaches the amplifier
// before the file has been read twice and its image found sound.
bool Load();

// ---- The boot ROM's download (over DataIO::shared()) ----

// Hands the amplifier to its boot ROM ("^ld;" unless the boot loader runs already), sets the
// link to 38400 bit/s, unlocks ("U", up to six tries), erases ("P") and opens the download
// ("D", echoed). False, after its failure line, when a step goes unanswered.
bool EnterDownloadMode();
// Fills m_blockBuffer with the block at m_dwLoadAddress and advances that address by 512;
// False, the buffer untouched, once the load address has reached m_dwAddressHighestUsed.
bool ComposeBlock();
// The byte that makes the first count bytes sum to 0 modulo 256.
quint8 ComputeBlockChecksum(const quint8* bytes, quint16 count);
// Sends the first count bytes as one write and waits for expected (letter case aside); when
// it does not come, resynchronises and sends again, at most kBlockTransmissions times. A
// resynchronisation that no fill byte got an answer to ends it as not delivered. Updates the
// retry statistics on every outcome.
bool WriteBlockToRadio(const quint8* bytes, quint32 count, const QString& expected);
// SynchronizeCommon with the fill byte kFillByte.
bool SynchronizeToBlockBoundary(quint32 count, quint32& sent, QString& reply);
// Writes fill one byte at a time, at most count times, until the boot ROM answers one; sent
// is then the number written and reply the answer. False when none was answered.
bool SynchronizeCommon(quint8 fill, quint32 count, quint32& sent, QString& reply);
// Sends the end block (kEndBlockAddress, 512 x 0xFF) expecting "B"; reports a missing
// acknowledgement itself (lines and message box) and lets the load go on either way.
void ComposePostLoadReset();
// Queries the boot ROM ("V;"), resets the amplifier ("R"), probes it again and compares the
// revision it reports with the loaded file's, as the Firmware page shows it.
bool ExitDownloadMode();

// ---- Shared helpers ----

// Starts a record: clears the running sum and the record's reported faults.
void startRecord();
// Reads a record's fields after its ":" into m_bcb and m_abData; returns its address and
// stores its type in type.
quint16 readRecordFields(quint8& type);
// Opens path read-only as bs, dropping the stream held before; False when no file is there
// or it cannot be opened.
bool openStream(const QString& path);
// Closes and drops bs when one is held.
void closeStream();

}  // namespace MCULoader
