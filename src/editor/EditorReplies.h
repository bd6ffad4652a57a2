// The settings editor's wire forms: what each query's reply must look like, where its value lies, and how the per-band write values are laid out.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Positions in the comments count from 1, as the amplifier's replies are described. Every test
// first asks that the reply is one reply: its only ";" is its last character.
namespace EditorReplies {

constexpr int kBands = 11;
constexpr int kAntennasV3 = 32;

// The letter of a threshold kind in the commands: 0 "s" stop search, 1 "a" retune, 2 "b"
// bypass, 3 "n" no match.
QChar thresholdLetter(int kind);

bool isOneReply(const QString& reply);

// "^aeab;", "^apab;", "^hsab;": at least 17 characters holding the mnemonic; the 11 characters
// at 6-16.
std::optional<QString> perBandString(const QString& reply, const QString& mnemonic);

// "^aa;", "^xk;": the mnemonic and a value character at 4 before the ";".
std::optional<QString> oneCharacter(const QString& reply, const QString& mnemonic);

// "^bt;": the mnemonic; the text from 4 to the next-to-last (the two lines, a line feed between).
std::optional<QString> bannerText(const QString& reply);

// "^st" + letter + "ab;": the mnemonic, the requested kind's letter at 4, and 11 blank-separated
// numbers after the command word; the 11 fields as sent.
std::optional<QStringList> thresholdFields(const QString& reply, int kind);

// "^ip;", "^cp;", "^nm;", "^gw;", "^pf1;", "^pf2;": the mnemonic; characters 5 to the next-to-last.
std::optional<QString> textAfterSeparator(const QString& reply, const QString& mnemonic);

// "^ma;": the mnemonic; characters 4 to the next-to-last.
std::optional<QString> macAddress(const QString& reply);

// "^dh;", "^wl;": the mnemonic; the digit at 4 as a number, 0 when it is no digit.
std::optional<qint64> digitSwitch(const QString& reply, const QString& mnemonic);

// "^abab;": the mnemonic and, in the 32 characters from 7, at least 11 blank-separated fields;
// each band's number written with "##" (0 is the empty text).
std::optional<QStringList> settingsPerBin(const QString& reply);

// "^ae" + band + "all;": at least 17 characters holding "^ae" + band, and 32 antenna cells
// ("D" in either case, "1", "2") at 9-40.
std::optional<QString> antennaCellsV3(const QString& reply, int band);

// "^ap" + band + ";": at least 6 characters holding "^ap"; the text from 6 to the next-to-last.
std::optional<QString> preferredV3(const QString& reply);

// The band as two digits, "00" to "10".
QString bandDigits(int band);

// A per-band string the amplifier takes: exactly 11 characters.
bool isPerBandString(const QString& value);
// A threshold the amplifier takes: decimal digits only.
bool isThreshold(const QString& value);
// An antenna cell of the firmware-3.00 table: "D" (either case), "1" or "2".
bool isAntennaCell(const QString& cell);
// A network entry the amplifier can take, blanks around it aside: a TCP port is one whole
// number 1-65535; an address is four whole numbers 0-255 joined by full stops. Nothing else may
// stand before, inside or after the numbers ("1 5", "1.2.3.4 5" and "1. 2.3.4" are no entries).
bool isPortEntry(const QString& entry);
bool isAddressEntry(const QString& entry);

// The settings per bin as the write sends them: each band's number with "00", then a blank.
QString settingsPerBinValues(const QString (&values)[kBands]);

}  // namespace EditorReplies
