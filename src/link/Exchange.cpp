// The link's one question-and-answer loop, in its two forms.
#include "link/Exchange.h"

#include "platform/Ticks.h"
#include "platform/Waits.h"

namespace {

void waitFor(const ExchangeRule& rule, int ms) {
  if (rule.runEvents)
    runEventsFor(ms);
  else
    sleepWithoutEvents(ms);
}

}  // namespace

bool exchangeComplete(const QString& text, const ExchangeRule& rule) {
  switch (rule.end) {
    case ExchangeRule::End::Length: return text.size() >= rule.minLength;
    case ExchangeRule::End::AnySemicolon: return text.contains(u';');
    case ExchangeRule::End::Semicolon: break;
  }
  // Only the last character counts: "^sn1;^" fails here yet passes AnySemicolon, and empty text
  // fails too.
  return text.endsWith(u';');
}

ExchangeResult exchange(DataIO& link, const QString& command, const ExchangeRule& rule) {
  if (rule.flushFirst) link.Flush();
  link.Write(command);
  // Gather's clock starts below, so waiting here keeps a slow line's sending time out of maxTicks.
  if (rule.transmitFirst) link.XmitWait();
  ExchangeResult result;
  if (rule.mode == ExchangeRule::Mode::Gather) {
    const qint64 start = Ticks();
    // Waits and reads at least once, however small maxTicks is.
    do {
      waitFor(rule, rule.pollMs);
      result.reply += link.ReadAll(rule.encoding);
      // Tests everything gathered so far, so a reply split as "^sn12" and "345;" completes on the
      // second read.
      result.complete = exchangeComplete(result.reply, rule);
    } while (!result.complete && !ticksPassed(start, rule.maxTicks));
    return result;
  }
  if (rule.firstWaitMs > 0) waitFor(rule, rule.firstWaitMs);
  // A Peek rule must set maxPolls: at the default -1 no look is taken and the result stays
  // incomplete.
  for (int poll = 0; poll < rule.maxPolls; ++poll) {
    if (exchangeComplete(link.LookAhead(DataIO::NoEncoding), rule)) {
      result.reply = link.ReadAll(rule.encoding);
      result.complete = true;
      return result;
    }
    waitFor(rule, rule.pollMs);
  }
  return result;
}

ExchangeRule configMemoryRule() {
  ExchangeRule rule;
  rule.firstWaitMs = 10;
  rule.pollMs = 5;
  rule.maxPolls = 151;
  return rule;
}
