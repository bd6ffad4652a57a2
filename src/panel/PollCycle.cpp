// The Operate page's poll cycle (timer, poll thread, query batches) and its synchronous antenna query.
#include "core/Globals.h"
#include "link/DataIO.h"
#include "link/Exchange.h"
#include "panel/Operate.h"
#include "panel/OperateWindowPart.h"
#include "platform/Waits.h"
#include "ui/Thread.h"
#include "ui/Timer.h"

namespace {

// Every batch ends with the display query: its reply marks the end of the batch's replies.
const QStringView kQueryBatches[Operate::kQueryBatchCount] = {
    u"^an;^ai;^am;^ds;",    u"^bn;^cr;^fl;^ds;",    u"^fq;^lr;^os;^ds;",  u"^oc;^pc;^vmh;^ds;",
    u"^pwd;^pwf;^pwi;^ds;", u"^pwr;^on;^si;^ds;", u"^sw;^sb;^tm;^tp;^ds;",
};

// One exchange step of the synchronous exchange, and how many steps the antenna query waits.
constexpr int kExchangeStepMs = 10;
constexpr qint64 kAntennaWaitLimit = 50;
// Exchanges after the first that the antenna query makes while no reply holds "^an".
constexpr int kAntennaRetries = 3;

DataIO* link() { return Window1Controls::instance()->DataIO1(); }

// Holds the main window's receive routing for the scope, so the receive event leaves arriving
// text to a synchronous reader; the keys, the band radios and the poll timer go on meanwhile.
class ReceiveEventHold {
public:
  ReceiveEventHold() : m_window(Window1Controls::instance()), m_previous(m_window->mReceiveHeld) {
    m_window->mReceiveHeld = true;
  }
  ~ReceiveEventHold() { m_window->mReceiveHeld = m_previous; }
  ReceiveEventHold(const ReceiveEventHold&) = delete;
  ReceiveEventHold& operator=(const ReceiveEventHold&) = delete;

private:
  Window1Controls* m_window;
  bool m_previous;
};

}  // namespace

void OperateWindowPart::OperatePollTimer_Action(Timer*) {
  if (Globals::m_TabPanel != Globals::kOperatePage) {
    OperatePollTimer()->setMode(Timer::ModeOff);
    return;
  }
  if (mStartup) return;
  // What has arrived since the last tick is decoded before the tick looks at it.
  DataIO1()->releaseReceiveEvents();
  if (!m_threadRunning && m_CTS) {
    // Painted first: each batch that starts shows the replies to the one before it.
    Operate::updateControls();
    OperatePollThread()->start();
    m_CTS = false;
    return;
  }
  if (m_CTS) return;  // a run is still under way
  if (++Operate::s_pollWatchdogCount >= Operate::kPollWatchdogTicks) {
    Operate::s_pollWatchdogCount = 0;
    m_CTS = true;
  }
}

void OperateWindowPart::OperatePollThread_Run(Thread*) {
  m_threadRunning = true;
  ++m_batchCount;
  Operate::queryBatch(m_batchCount);
  if (m_batchCount >= Operate::kQueryBatchCount || m_batchCount < 0) m_batchCount = 0;
  m_threadRunning = false;
}

QString Operate::queryBatchText(qint64 number) {
  if (number < 1 || number > kQueryBatchCount) return QString();
  return kQueryBatches[number - 1].toString();
}

void Operate::queryBatch(qint64 number) {
  const QString text = queryBatchText(number);
  // A lost link is left alone until the user opens it again; the watchdog keeps the pace.
  if (!text.isEmpty() && !link()->linkLost()) link()->Write(text);
}

void Operate::queryBatch1() { queryBatch(1); }
void Operate::queryBatch2() { queryBatch(2); }
void Operate::queryBatch3() { queryBatch(3); }
void Operate::queryBatch4() { queryBatch(4); }
void Operate::queryBatch5() { queryBatch(5); }
void Operate::queryBatch6() { queryBatch(6); }
void Operate::queryBatch7() { queryBatch(7); }

QString Operate::sendCommandResponse(const QString& command, qint64 waitLimit) {
  DataIO* io = link();
  const ReceiveEventHold hold;
  ExchangeRule rule;
  rule.pollMs = kExchangeStepMs;
  // A look before each step and none after the last: waitLimit + 1 looks, at least one.
  rule.maxPolls = int(qMax<qint64>(waitLimit + 1, 1));
  rule.encoding = DataIO::Utf8;
  return exchange(*io, command, rule).reply;
}

bool Operate::queryAntenna() {
  QString reply;
  for (int tries = 0;; ++tries) {
    reply = sendCommandResponse(QStringLiteral("^an;"), kAntennaWaitLimit);
    if (reply.contains(u"^an", Qt::CaseInsensitive) || tries >= kAntennaRetries) break;
  }
  // Each exchange threw away what a poll batch in flight had sent so far, its display reply
  // perhaps among it: the cycle goes on with its next batch rather than wait for the watchdog.
  Window1Controls::part<OperateWindowPart>().m_CTS = true;
  if (reply.isEmpty()) return false;
  // The text may carry replies of a poll batch besides the antenna's: the decoder takes them
  // all, as the receive event would have.
  decodeReplies(reply);
  return true;
}
