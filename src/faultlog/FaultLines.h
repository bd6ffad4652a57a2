// The listing's text: one line per decoded fault record, and what it is built from.
#pragma once

#include <QString>
#include <QtGlobal>

#include "faultlog/FaultEntry.h"

namespace FaultLines {

// The whole line for the record in slot index, without its end-of-line: the slot in a field of
// three (wider numbers push the rest right), the time stamp, the code and its name, two spaces,
// then the details of the record's kind with their outer spaces removed.
QString lineFor(quint16 index, const aFaultEntry& entry);

// The fault's name; "?" for a code without one.
QString FaultName(quint8 code);
// Two upper-case hexadecimal digits, " - " and the name ("91 - HIGH SWR").
QString FormatFaultCode(quint8 code);
// "YY-MM-DDThh:mm:ss", two digits each.
QString FormatTimeStamp(const aFaultEntry& entry);
// " N times firmware version VV.vv", also when both are 0.
QString FormatPowerOn(const aFaultEntry& entry);
// The watchdog's four words that are not 0, each " label HEX".
QString FormatWdtReset(const aFaultEntry& entry);
// " label HEX", or the empty text when value is 0.
QString FormatWdtField(quint32 value, const QString& label);
// The measurement readings that are not 0, then the one reading the fault code selects.
QString FormatMost(const aFaultEntry& entry);
// text right-aligned with spaces in width - 1 characters; longer text is returned as it is.
QString Pad(const QString& text, int width);

}  // namespace FaultLines
