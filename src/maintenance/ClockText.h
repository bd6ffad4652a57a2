// The amplifier's clock as text: the computer's clock read into fields, the display text, the set command and the reading of a clock reply.
#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <functional>

// The computer's clock: local date and time with its zone. Tests replace it with the hook; an
// empty function restores the real clock.
QDateTime computerClock();
void setComputerClockHook(std::function<QDateTime()> hook);

// A date and time as the clock commands carry it: the full year, month 1-12, day 1-31, hour
// 0-23, minute and second 0-59.
struct ClockFields {
  qint64 year = 0;
  qint64 month = 0;
  qint64 day = 0;
  qint64 hour = 0;
  qint64 minute = 0;
  qint64 second = 0;
};

// The fields of time, or of its conversion to UTC (Qt's, from the time's own zone).
ClockFields clockFieldsOf(const QDateTime& time, bool utc);

// "YY-MM-DD hh:mm:ss": the year's last two digits (2009 gives 09, 2100 gives 00), the others
// zero-padded to two digits.
QString clockDisplayText(const ClockFields& fields);

// The set command "^ccYY-MM-DDThh:mm:ss;", 21 characters.
QString clockSetCommand(const ClockFields& fields);

// The query.
inline constexpr char kClockQuery[] = "^cc;";

// The clock as shown from a reply read whole: the two characters at positions 4-5, 7-8, 10-11,
// 13-14, 16-17 and 19-20 (counted from 1) as "YY-MM-DD hh:mm:ss", unchecked; a field beyond the
// reply's end is empty, so the empty reply gives "-- ::".
QString clockTextOfReply(const QString& reply);
