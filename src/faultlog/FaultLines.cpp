// Building a fault line: fixed texts, digit patterns, and readings that appear only when they are not 0.
#include "faultlog/FaultLines.h"

#include "core/Globals.h"
#include "platform/Format.h"

namespace FaultLines {
namespace {

// The index field: three characters for slots up to 999.
constexpr int kIndexWidth = 4;

QString plain(quint32 value) { return QString::number(value); }

// Digits above 9 come out as capitals and no leading zeros are added, so 0x9D00 reads "9D00".
QString hex(quint32 value) { return QString::number(value, 16).toUpper(); }

// A reading in hundredths with one decimal, cut rather than rounded (157 is "1.5", 9 is "0.0").
QString swrText(quint16 hundredths) {
  // Whole-number division does the cutting: 1234 becomes 123 tenths, which splits into 12 and 3
  // for "12.3".
  const int tenths = hundredths / 10;
  return formatPattern(tenths / 10, QStringLiteral("#0")) + u'.' + formatPattern(tenths % 10, QStringLiteral("0"));
}

// The caller builds shown before the test runs, so its formatting also happens for a value of 0
// and must cope with it.
void appendIfSet(QString& text, quint32 value, const QString& shown) {
  if (value != 0) text += shown;
}

// The last reading of a measurement line; codes 0xF0, 0x61 and 0xB0 show it also when it is 0.
QString codeReading(const aFaultEntry& e) {
  switch (e.faultCode) {
    case 0xF0:
    case 0x61: return QStringLiteral(" power ratio ") + plain(e.gain);
    case 0xB0: return QStringLiteral(" pwr dissipated ") + plain(e.watts) + u'W';
    case 0x80:
    case 0x81:
    case 0x82:
    case 0x83:
    // The five supply codes share one reading; 0x85 is not among them and takes the default
    // branch, labelled "var".
    case 0x84: return e.voltage != 0 ? QStringLiteral(" millivolts ") + plain(e.voltage) : QString();
    case 0xC1: return e.swrBypass != 0 ? QStringLiteral(" swr ") + swrText(e.swrBypass) : QString();
    default: return e.variable != 0 ? QStringLiteral(" var ") + plain(e.variable) : QString();
  }
}

}  // namespace

// The record's code picks one of three formatters. Each piece they build starts with its own
// space, so pieces join without separators and the first space has to be trimmed here.
QString lineFor(quint16 index, const aFaultEntry& entry) {
  QString details;
  if (entry.faultCode == FaultCodes::kPowerOn) details = FormatPowerOn(entry);
  else if (entry.faultCode == FaultCodes::kWatchdog) details = FormatWdtReset(entry);
  else details = FormatMost(entry);
  // Only details is trimmed, which keeps the padding before the slot: 7 becomes "  7", while 1000
  // keeps its four digits. With no reading set, details is empty and the line ends in the two
  // spaces.
  return Pad(formatPattern(index, QStringLiteral("##0")), kIndexWidth) + u' ' + FormatTimeStamp(entry) + u' ' +
         FormatFaultCode(entry.faultCode) + QStringLiteral("  ") + details.trimmed();
}

// This switch is separate from the one in codeReading, so a code added here still gets the "var"
// reading until it has a case there too.
QString FaultName(quint8 code) {
  switch (code) {
    case 0x00: return QStringLiteral("ON");
    case 0x10: return QStringLiteral("WDT");
    case 0x20: return QStringLiteral("PA CURRENT");
    case 0x40: return QStringLiteral("HIGH TEMP");
    case 0x60: return QStringLiteral("PWR INPUT");
    case 0x61: return QStringLiteral("LOW GAIN");
    case 0x70: return QStringLiteral("FREQUENCY");
    case 0x80: return QStringLiteral("50V");
    case 0x81: return QStringLiteral("5V");
    case 0x82: return QStringLiteral("10V");
    case 0x83: return QStringLiteral("12V");
    case 0x84: return QStringLiteral("-12V");
    case 0x85: return QStringLiteral("LPF VMON");
    case 0x90: return QStringLiteral("PWR REFL");
    case 0x91: return QStringLiteral("HIGH SWR");
    case 0x92: return QStringLiteral("NO MATCH");
    case 0xB0: return QStringLiteral("PWR DISS");
    case 0xC0: return QStringLiteral("PWR FWD");
    case 0xC1: return QStringLiteral("PWR SWRB");
    case 0xF0: return QStringLiteral("HIGH GAIN");
    case 0xFF: return QStringLiteral("EMPTY");
    default: return QStringLiteral("?");
  }
}

QString FormatFaultCode(quint8 code) { return Globals::Hex2(code) + QStringLiteral(" - ") + FaultName(code); }

QString FormatTimeStamp(const aFaultEntry& e) {
  const QString two = QStringLiteral("00");
  return formatPattern(e.year, two) + u'-' + formatPattern(e.month, two) + u'-' + formatPattern(e.day, two) + u'T' +
         formatPattern(e.hour, two) + u':' + formatPattern(e.minute, two) + u':' + formatPattern(e.second, two);
}

QString FormatPowerOn(const aFaultEntry& e) {
  const QString two = QStringLiteral("00");
  // The version is one number with two decimal digits at its end: 523 splits into 5 and 23 and
  // reads "05.23".
  return u' ' + plain(e.occurrences) + QStringLiteral(" times firmware version ") +
         formatPattern(e.firmwareVersion / 100, two) + u'.' + formatPattern(e.firmwareVersion % 100, two);
}

// The order of the words is fixed, and one that is 0 leaves no gap because its label and leading
// space go with it.
QString FormatWdtReset(const aFaultEntry& e) {
  return FormatWdtField(e.resetAddress, QStringLiteral("reset addr")) +
         FormatWdtField(e.exceptionCause, QStringLiteral("exception cause")) +
         FormatWdtField(e.exceptionBadVAddr, QStringLiteral("BadVAddr")) +
         FormatWdtField(e.exceptionAddress, QStringLiteral("exception addr"));
}

QString FormatWdtField(quint32 value, const QString& label) {
  if (value == 0) return QString();
  return u' ' + label + u' ' + hex(value);
}

// The test is on the raw value, not on the shown text, so an swr of 9 still appears, as "0.0".
QString FormatMost(const aFaultEntry& e) {
  QString text;
  appendIfSet(text, e.frequency, QStringLiteral(" freq ") + plain(e.frequency));
  appendIfSet(text, e.wattsInput, QStringLiteral(" inp ") + plain(e.wattsInput) + u'W');
  appendIfSet(text, e.wattsForward, QStringLiteral(" fwd ") + plain(e.wattsForward) + u'W');
  appendIfSet(text, e.wattsReflected, QStringLiteral(" refl ") + plain(e.wattsReflected) + u'W');
  appendIfSet(text, e.swr, QStringLiteral(" swr ") + swrText(e.swr));
  appendIfSet(text, e.paCurrent, QStringLiteral(" PA ") + plain(e.paCurrent) + u'A');
  appendIfSet(text, e.temperature, u' ' + plain(e.temperature) + u'C');
  appendIfSet(text, e.adc, QStringLiteral(" adc ") + plain(e.adc));
  // For 0xC1 the line can carry two "swr" readings: the one from swr above, then the one from
  // swrBypass.
  return text + codeReading(e);
}

// With width 4, "12" gains one space and stops at three characters; a width of 1 or less adds
// nothing.
QString Pad(const QString& text, int width) {
  QString padded = text;
  while (padded.size() < width - 1) padded.prepend(u' ');
  return padded;
}

}  // namespace FaultLines
