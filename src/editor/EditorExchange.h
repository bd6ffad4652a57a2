// The settings editor's exchanges with the amplifier: one send-and-wait, the query and write tries around it, and the one builder of every write.
#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace EditorExchange {

// Event-loop waits of kPassMs after the write before a reply counts as missing: every command
// but the firmware-3.00 table's antenna writes, which get kTableWriteBudget.
constexpr int kWaitBudget = 50;
constexpr int kTableWriteBudget = 100;
constexpr int kPassMs = 10;
// Sends of one query or write until its reply passes.
constexpr int kTries = 4;
// Re-sends one firmware-3.00 table operation may make over all eleven bands together.
constexpr int kTableResends = 3;

// Flushes the shared link, writes command unchanged, then looks at what has arrived: as soon as
// its last character is ";" all of it is read (UTF-8) and returned; otherwise one kPassMs wait
// with events, and after count + 1 looks the empty text. Text received before the command never
// reaches the reply, since the flush discards it.
QString sendCommandResponse(const QString& command, int count);

using ReplyTest = std::function<bool(const QString& reply)>;

// The query tries: request sent up to kTries times until a reply passes valid. The passing
// reply; otherwise (silence or only replies that fail) the link is re-synchronised once and
// the result is empty: a reply that fails its test is never taken as data.
std::optional<QString> query(const QString& request, const ReplyTest& valid);

// The write tries: transmission sent up to kTries times until a reply holds echo (letter case
// ignored). True then; otherwise the failure message is shown once and false.
bool write(const QString& transmission, const QString& echo, const QString& failureMessage);

// Re-synchronises with the amplifier once, as a query does when no reply passed.
void resynchronise();

// A write that sends nothing: shows its failure message and returns false.
bool refuse(const QString& failureMessage);

// What a value may hold besides printable text. No value may hold ";" (it would end the command
// and let the rest run as commands of its own) or a control character; the PF keys' texts may
// hold a line feed, which ends no command; the banner and the network texts may not hold "^".
enum class ValueRule { Plain, KeyCommands, NoCaret };

bool isSafeValue(const QString& value, ValueRule rule);

// The one form of every write: setPrefix + value + ";" + trailingQuery (the set, then the
// query of the same setting, in one transmission). Empty when the value breaks its rule.
std::optional<QString> setThenQuery(const QString& setPrefix, const QString& value, const QString& trailingQuery,
                                    ValueRule rule = ValueRule::Plain);

// The re-send budget that the four firmware-3.00 table operations share among their bands.
class ResendBudget {
public:
  // The reply to request under the budget: re-sent while the reply fails valid and re-sends
  // are left. Whatever came last is returned; the caller tests it again.
  QString exchange(const QString& request, int count, const ReplyTest& valid);
  int left() const { return m_left; }

private:
  int m_left = kTableResends;
};

// Case-blind containment, as every reply test compares.
bool holds(const QString& reply, const QString& text);

}  // namespace EditorExchange
