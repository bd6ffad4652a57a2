// The link's one question-and-answer: write a command, then gather the reply until it is complete or time is up.
//
// Every conversation with the amplifier that waits for its answer goes through exchange(): the
// probe and the identification, the Operate page's synchronous queries, the configuration
// memory, the editor, the fault log and the maintenance commands. Each caller states its own
// timing and end test in an ExchangeRule, so one loop serves waits that differ by the
// millisecond without anyone rewriting it:
//
//   ExchangeRule rule;                      // defaults: flush first, events run, ";" ends it
//   rule.firstWaitMs = 10;                  // before the first look
//   rule.pollMs = 5;                        // between looks
//   rule.maxPolls = 151;                    // or maxTicks for a bound in 1/60 s ticks
//   const ExchangeResult r = exchange(*DataIO::shared(), QStringLiteral("^sn;"), rule);
//   if (r.complete) use(r.reply);
#pragma once

#include <QString>

#include "link/DataIO.h"

struct ExchangeRule {
  // How the reply is taken. Gather reads everything as it arrives and tests what it has read;
  // on time-out the partial reply is returned. Peek tests the pending input without taking it
  // and reads it only once it passes; on time-out nothing is read, and what came stays pending
  // for the next flush.
  enum class Mode { Gather, Peek };
  // When the reply is complete: it ends with ";", holds a ";" anywhere, or holds at least
  // minLength characters.
  enum class End { Semicolon, AnySemicolon, Length };

  Mode mode = Mode::Peek;
  End end = End::Semicolon;
  qsizetype minLength = 1;       // for End::Length
  bool flushFirst = true;        // discard pending input before writing
  bool transmitFirst = false;    // wait until the command has left before the clock starts
  bool runEvents = true;         // waits run the event loop; false sleeps (no receive handler runs)
  int firstWaitMs = 0;           // one wait before the first look (Peek)
  int pollMs = 5;                // the wait between looks
  int maxPolls = -1;             // Peek: this many looks, each followed by a wait
  qint64 maxTicks = -1;          // Gather: stop once more than this many ticks have passed
  DataIO::Encoding encoding = DataIO::NoEncoding;  // how the taken reply is decoded
};

struct ExchangeResult {
  QString reply;          // what was taken (Peek: empty unless complete)
  bool complete = false;  // the end test held
};

// Writes command on link (flushing first if the rule says so) and waits for its reply as rule
// sets out. Gather: wait, read, test, until complete or past maxTicks. Peek: firstWaitMs, then
// up to maxPolls times look (taking the reply once it passes) and wait.
ExchangeResult exchange(DataIO& link, const QString& command, const ExchangeRule& rule);

// Whether text passes the rule's end test.
bool exchangeComplete(const QString& text, const ExchangeRule& rule);

// The configuration memory's question and answer (and the serial number's): events run, 10 ms
// first, then 151 looks 5 ms apart for a ";" at the end: about 765 ms at most.
ExchangeRule configMemoryRule();
