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
