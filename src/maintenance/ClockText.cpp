// The clock's texts, built with the program's digit patterns.
#include "maintenance/ClockText.h"

#include "platform/Format.h"

namespace {

// Turns a point in time into fields, fields into display text or a set command, and a clock reply
// back into display text. Both outgoing forms share one formatter, so changing it alters what is
// sent as well as what is shown. The only state kept is the replaceable clock source.
std::function<QDateTime()>& clockHook() {
  static std::function<QDateTime()> hook;
  return hook;
}

QString twoDigits(qint64 value) { return formatPattern(double(value), QStringLiteral("00")); }

// The year's decimal text, its last two characters.
QString shortYear(qint64 year) { return QString::number(year).right(2); }

// The fields as "YY-MM-DD", the separator, "hh:mm:ss".
QString clockValue(const ClockFields& f, QChar dateTimeSeparator) {
  return shortYear(f.year) + QLatin1Char('-') + formatPattern(double(f.month), QStringLiteral("00\\-")) +
         twoDigits(f.day) + dateTimeSeparator + formatPattern(double(f.hour), QStringLiteral("00\\:")) +
         formatPattern(double(f.minute), QStringLiteral("00\\:")) + twoDigits(f.second);
}

}  // namespace

QDateTime computerClock() {
  // Works on a copy, so a hook that replaces itself while running stays alive until it returns.
  const std::function<QDateTime()> hook = clockHook();
  return hook ? hook() : QDateTime::currentDateTime();
}

void setComputerClockHook(std::function<QDateTime()> hook) { clockHook() = std::move(hook); }

ClockFields clockFieldsOf(const QDateTime& time, bool utc) {
  // Conversion comes before the split because it can move the date as well as the hour.
  const QDateTime shown = utc ? time.toUTC() : time;
  const QDate date = shown.date();
  const QTime clock = shown.time();
  return {date.year(), date.month(), date.day(), clock.hour(), clock.minute(), clock.second()};
}

QString clockDisplayText(const ClockFields& fields) { return clockValue(fields, QLatin1Char(' ')); }

QString clockSetCommand(const ClockFields& fields) {
  return QStringLiteral("^cc") + clockValue(fields, QLatin1Char('T')) + QLatin1Char(';');
}

QString clockTextOfReply(const QString& reply) {
  // Positions count from 1 but mid() from 0: field(4) takes indexes 3 and 4, just after "^cc".
  const auto field = [&reply](int position) { return reply.mid(position - 1, 2); };
  return field(4) + QLatin1Char('-') + field(7) + QLatin1Char('-') + field(10) + QLatin1Char(' ') + field(13) +
         QLatin1Char(':') + field(16) + QLatin1Char(':') + field(19);
}
