// Cuts the Operate page's receive buffer into replies and stores each reply's value in the front panel state.
#include <type_traits>
#include <utility>
#include <variant>

#include "panel/Operate.h"
#include "panel/OperateWindowPart.h"
#include "platform/Numbers.h"

namespace {

enum class Conversion { Text, Decimal, Hex };

// Where a reply's value goes; a text value only ever goes to a string.
using Target = std::variant<QString*, qint64*, quint8*>;

constexpr qsizetype kRestOfReply = -1;

struct ReplyRule {
  QStringView prefix;
  qsizetype first;   // position of the value's first character, counted from 0
  qsizetype length;  // kRestOfReply: everything after first
  Conversion conversion;
  Target target;
  bool endsBatch = false;  // the display reply: every query batch ends with it
};

using namespace Operate;

// Three-character prefixes, compared in this order; the first match wins.
const ReplyRule kShortRules[] = {
    {u"^DS", 3, kRestOfReply, Conversion::Text, &m_currentDisplay, true},
    {u"^ON", 3, 1, Conversion::Decimal, &m_currentPowerStatus},
    // The whole number: firmware 3.00 has up to 32 antennas.
    {u"^AN", 3, kRestOfReply, Conversion::Decimal, &m_currentAntenna},
    {u"^BN", 3, 2, Conversion::Decimal, &m_currentBand},
    {u"^AI", 3, 1, Conversion::Decimal, &m_currentAtuInline},
    {u"^AM", 3, 1, Conversion::Text, &m_currentAtuMode},
    {u"^CR", 3, 2, Conversion::Hex, &m_currentCapacitor},
    {u"^FL", 3, 2, Conversion::Hex, &m_currentFault},
    {u"^FQ", 3, 5, Conversion::Text, &m_currentFrequency},
    {u"^LR", 3, 2, Conversion::Hex, &m_currentInductor},
    // Answers "^vmh;": the "H" before the value is skipped.
    {u"^VM", 4, 6, Conversion::Decimal, &m_currentPAVoltage},
    {u"^SI", 3, 1, Conversion::Text, &m_currentSide},
    {u"^PC", 3, 3, Conversion::Decimal, &m_currentPACurrent},
    {u"^OS", 3, 1, Conversion::Text, &m_currentMode},
    {u"^SW", 3, 3, Conversion::Decimal, &m_currentSwr},
    {u"^SB", 3, 3, Conversion::Decimal, &m_currentSwrBypass},
    {u"^TM", 3, 3, Conversion::Decimal, &m_currentTemp},
    {u"^TP", 3, 1, Conversion::Text, &m_currentTuneState},
    {u"^OC", 3, 2, Conversion::Hex, &m_currentOverdrive},
};

// Four-character prefixes, tried on every reply after the three-character ones.
const ReplyRule kLongRules[] = {
    {u"^PWD", 4, 4, Conversion::Decimal, &m_currentPowerDissipated},
    {u"^PWF", 4, 4, Conversion::Decimal, &m_currentPowerForward},
    {u"^PWI", 4, 4, Conversion::Decimal, &m_currentPowerInput},
    {u"^PWR", 4, 4, Conversion::Decimal, &m_currentPowerReflected},
};

bool matches(QStringView reply, const ReplyRule& rule) {
  return reply.left(rule.prefix.size()).compare(rule.prefix, Qt::CaseInsensitive) == 0;
}

qint64 convert(QStringView value, Conversion conversion) {
  if (conversion == Conversion::Hex) return readHexNumber(value.toString());
  return readInteger(value.toString());
}

// A value shorter than its width (or missing) is stored as far as it goes: a short or empty
// text, or the number the shorter text gives (0 for none).
void store(QStringView reply, const ReplyRule& rule) {
  const QStringView value = rule.length == kRestOfReply ? reply.mid(rule.first)
                                                        : reply.mid(rule.first, rule.length);
  std::visit(
      [&](auto* target) {
        using T = std::remove_pointer_t<decltype(target)>;
        if constexpr (std::is_same_v<T, QString>)
          *target = value.toString();
        else
          *target = static_cast<T>(convert(value, rule.conversion));
      },
      rule.target);
}

}  // namespace

void OperateWindowPart::processQLXdata() {
  if (Operate::decodeReplies(m_QLXdata)) m_CTS = true;
}

bool Operate::decodeReplies(QString& buffer) {
  // Everything up to the last ";" is complete; what follows is the start of the next reply.
  const QString text = std::exchange(buffer, QString());
  const qsizetype end = text.lastIndexOf(u';');
  buffer = text.mid(end + 1);
  if (buffer.size() > kMaxPendingReply) buffer.clear();

  bool displayDecoded = false;
  for (qsizetype start = 0; start <= end;) {
    const qsizetype stop = text.indexOf(u';', start);
    if (decodeReply(QStringView(text).mid(start, stop - start))) displayDecoded = true;
    start = stop + 1;
  }
  return displayDecoded;
}

bool Operate::decodeReply(QStringView reply) {
  bool display = false;
  for (const ReplyRule& rule : kShortRules) {
    if (!matches(reply, rule)) continue;
    store(reply, rule);
    display = rule.endsBatch;
    break;
  }
  for (const ReplyRule& rule : kLongRules) {
    if (!matches(reply, rule)) continue;
    store(reply, rule);
    break;
  }
  return display;
}
