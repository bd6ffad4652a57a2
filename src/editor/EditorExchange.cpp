// The settings editor's send-and-wait over the shared link and the tries of its queries and writes.
#include "editor/EditorExchange.h"

#include "link/DataIO.h"
#include "link/Exchange.h"
#include "link/RadioState.h"
#include "platform/ModalMessage.h"

namespace EditorExchange {

namespace {

constexpr int kResyncRetries = 1;

}  // namespace

QString sendCommandResponse(const QString& command, int count) {
  DataIO* link = DataIO::shared();
  if (!link) return QString();
  ExchangeRule rule;
  rule.pollMs = kPassMs;
  rule.maxPolls = count + 1;  // a look at once and one after each of count waits
  rule.encoding = DataIO::Utf8;
  return exchange(*link, command, rule).reply;
}

bool holds(const QString& reply, const QString& text) { return reply.contains(text, Qt::CaseInsensitive); }

// Each try gets the full wait budget, so against a silent link the four tries spend about 4 x 50 x
// 10 ms, two seconds, before the resynchronise.
std::optional<QString> query(const QString& request, const ReplyTest& valid) {
  for (int tries = 0; tries < kTries; ++tries) {
    const QString reply = sendCommandResponse(request, kWaitBudget);
    // Silence comes back as empty text and is sorted out first, so a test is never called with it.
    if (!reply.isEmpty() && valid(reply)) return reply;
  }
  resynchronise();
  return std::nullopt;
}

void resynchronise() { RadioState::Refresh(kResyncRetries); }

bool write(const QString& transmission, const QString& echo, const QString& failureMessage) {
  for (int tries = 0; tries < kTries; ++tries) {
    const QString reply = sendCommandResponse(transmission, kWaitBudget);
    if (!reply.isEmpty() && holds(reply, echo)) return true;
  }
  return refuse(failureMessage);
}

bool refuse(const QString& failureMessage) {
  showModalMessage(failureMessage);
  return false;
}

bool isSafeValue(const QString& value, ValueRule rule) {
  for (const QChar c : value) {
    if (c == u';') return false;
    if (c == u'^' && rule == ValueRule::NoCaret) return false;
    // A line feed is itself in the Other_Control category, so it has to be let through before the
    // category test below.
    if (c == u'\n' && rule == ValueRule::KeyCommands) continue;
    if (c.category() == QChar::Other_Control) return false;
  }
  return true;
}

std::optional<QString> setThenQuery(const QString& setPrefix, const QString& value, const QString& trailingQuery,
                                    ValueRule rule) {
  if (!isSafeValue(value, rule)) return std::nullopt;
  return setPrefix + value + u';' + trailingQuery;
}

// The first send of a band is free and only repeats use up m_left. Eleven bands therefore cost at
// most 11 + 3 = 14 sends, and once one band has used up the three, each later band gets a single
// send.
QString ResendBudget::exchange(const QString& request, int count, const ReplyTest& valid) {
  for (;;) {
    const QString reply = sendCommandResponse(request, count);
    // With the budget spent, even an empty or failing reply goes back, which is why callers have
    // to parse the result again.
    if ((!reply.isEmpty() && valid(reply)) || m_left == 0) return reply;
    --m_left;
  }
}

}  // namespace EditorExchange
