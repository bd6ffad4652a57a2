// The configuration file: its name, its header lines, its CRC-32 line, and reading, classifying and checking its lines.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// Every line ends in CR LF. The lines: the creation time, two comments, the utility's and the
// firmware's revisions, the serial number (left out outside main firmware), 4096 MEM4 lines
// "MEM4 " + address + " 40 " + 128 data digits, and "CRC32 = 0x" + the complement of the CRC-32
// of every earlier line's text (line ends left out).
namespace SaveRestoreConfig {

// "SN01234.20240102T030405.QLX3742Config", or without "SN.." outside main firmware.
QString CreateTimeStampedFilename();

// ---- writing (into filestream); each header step stores its reason in m_ErrorText first and
// returns false on a write error or once the user has asked to cancel ----
bool WriteLine(const QString& text);
bool SaveCreationTime();
bool SaveQLX3742UtilVersionInfo();
bool SaveFirmwareRevisionInfo();
bool SaveQLX3742SerialNumber();
// Folds text into the CRC register Globals::m_dwCrc32, one byte per character.
void CalcCrc32(const QString& text);
// "CRC32 = 0x" + eight upper-case digits of the register's complement.
QString CrcLineText();

// ---- reading (from FileInstream into strLine) ----
// The next line, ended by a carriage return (true) or by the end of the file (false); line
// feeds are dropped. Every line but a CRC line is folded into the CRC register.
bool GetLine();
bool IsSerialNumber();
bool IsCrc32();
bool IsMem();
// Compares the file's serial number with the amplifier's, telling the user of a mismatch (in
// advanced mode asking whether to go on); sets m_fErrorStop. Returns true.
bool DoSerialNumberLine();
// Checks the CRC line's value against the register; sets m_fCrcLineFound and m_fCrcVerified.
bool DoCrcLine();
// The address and the count bytes of the MEM4 line in strLine (at most 64 are stored).
bool ParseMemLine(quint32& address, quint8* data);
bool ParseAddress(const QString& text, quint32& value);
bool ParseByte(const QString& text, quint8& value);
bool IsValidAddress(quint32 address);
bool isDigit(const QString& text);
// strLine has exactly the shape the save writes: 8 hex digits of a multiple of 0x40, count
// "40", 128 hex digits (either case), single blanks between.
bool IsSavedMemLineShape();

}  // namespace SaveRestoreConfig
