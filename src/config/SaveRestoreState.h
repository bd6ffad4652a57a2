// The state of one configuration save or restore: the file being written or read, its line, the CRC flags and the reason of a failed step.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace SaveRestoreConfig {

// The file a save writes, held whole until its CRC line is written: only then does it reach
// the disk, so a failed or cancelled save leaves no file and an existing one as it was.
inline std::optional<QByteArray> filestream;

// The file a restore reads, read once: both passes go over these bytes, so the lines written
// are those that were verified, whatever happens to the file meanwhile.
struct InStream {
  QByteArray bytes;
  qsizetype position = 0;
  bool atEnd() const { return position >= bytes.size(); }
};
inline std::optional<InStream> FileInstream;

inline QString strLine;           // the line last read, without its line end
inline QString m_ErrorText;       // the reason of the save step running now
inline bool m_fCrcLineFound = false;
inline bool m_fCrcVerified = false;
inline bool m_fErrorStop = false;  // the serial-number line stops the restore
inline qint64 m_wLines = 0;        // lines read in the restore's current pass
// A MEM4 line unlike those the save writes was met: the file counts as modified.
inline bool m_fMemLineMalformed = false;
// Pass 1: the block of the written range (0x100 to 0x38000) that the next such MEM4 line must
// carry; a file holds every block of it once, in order, as the save writes them.
inline quint32 m_dwNextBlock = 0;
inline bool m_fBlocksOutOfOrder = false;
// Pass 2: the writes the amplifier answered, and the one it did not (a write has gone out when
// either is set).
inline qint64 m_wBlocksWritten = 0;
inline bool m_fWriteFailed = false;
inline quint32 m_dwFailedWrite = 0;
// The amplifier did not identify itself after the restore's reset.
inline bool m_fResetUnanswered = false;

}  // namespace SaveRestoreConfig
