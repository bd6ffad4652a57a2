// The simulated amplifier's clock, running at an offset from the computer's UTC that each set moves.
#include "AmpClock.h"

#include <QRegularExpression>

namespace {

constexpr int kShortAnswer = 20;

QDateTime utcNow() { return QDateTime::currentDateTimeUtc(); }

}  // namespace

QDateTime simClockNow(const SimClock& clock) { return utcNow().addSecs(clock.offsetSecs); }

QByteArray simClockText(const QDateTime& time) {
  return time.toString(QStringLiteral("yy-MM-dd'T'HH:mm:ss")).toLatin1();
}

QDateTime simClockFromText(const QByteArray& text) {
  static const QRegularExpression layout(QStringLiteral("^\\d\\d-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$"));
  const QString value = QString::fromLatin1(text);
  if (!layout.match(value).hasMatch()) return {};
  const QDate date(2000 + value.mid(0, 2).toInt(), value.mid(3, 2).toInt(), value.mid(6, 2).toInt());
  const QTime time(value.mid(9, 2).toInt(), value.mid(12, 2).toInt(), value.mid(15, 2).toInt());
  if (!date.isValid() || !time.isValid()) return {};
  return QDateTime(date, time, Qt::UTC);
}

void addClockCommands(SimCommandTable& table) {
  table.add("cc", [](SimContext& ctx, const QByteArray& value) -> std::optional<QByteArray> {
    SimClock& clock = ctx.state().clock;
    if (!value.isEmpty()) {
      const QDateTime set = simClockFromText(value);
      if (!set.isValid()) return std::nullopt;
      // Counted from the current whole second, so the clock reads the value set until the next.
      const QDateTime now = utcNow();
      clock.offsetSecs = now.addMSecs(-now.time().msec()).secsTo(set);
      clock.sets.append(value);
      return QByteArray();
    }
    const QByteArray answer = "^cc" + simClockText(simClockNow(clock)) + ";";
    switch (clock.fault) {
      case SimClockFault::None: return answer;
      case SimClockFault::Silent: return QByteArray();
      case SimClockFault::TwentyCharacters: return answer.left(kShortAnswer);
      case SimClockFault::TrailingText: return answer + clock.trailingText;
      case SimClockFault::Pieces:
        for (qsizetype at = 0, n = 0; at < answer.size(); at += kSimClockPieceBytes, ++n)
          ctx.replyAfter(answer.mid(at, kSimClockPieceBytes), n * kSimClockPieceGapMs);
        return QByteArray();
    }
    return answer;
  });
}
