// The simulated amplifier's text command framing and command-table lookup.
#include "SimProtocol.h"

// Replaces the handler only when mnemonic and case rule both match; otherwise a second entry
// stands beside the first.
void SimCommandTable::add(const QByteArray& mnemonic, SimCommandHandler handler, Qt::CaseSensitivity cs) {
  for (Entry& e : m_entries) {
    if (e.mnemonic.compare(mnemonic, cs) == 0 && e.cs == cs) {
      e.handler = std::move(handler);
      return;
    }
  }
  m_entries.append({mnemonic, cs, std::move(handler)});
}

// The longest matching mnemonic wins, whatever the order of adding, and the rest of the body
// becomes the value. On null, value is left untouched.
const SimCommandHandler* SimCommandTable::find(const QByteArray& body, QByteArray* value) const {
  const Entry* best = nullptr;
  for (const Entry& e : m_entries) {
    if (body.size() < e.mnemonic.size()) continue;
    if (body.left(e.mnemonic.size()).compare(e.mnemonic, e.cs) != 0) continue;
    if (!best || e.mnemonic.size() > best->mnemonic.size()) best = &e;
  }
  if (!best) return nullptr;
  *value = body.mid(best->mnemonic.size());
  return &best->handler;
}

void CommandProtocol::receive(char byte, SimContext& ctx) {
  if (byte == ';') {
    if (m_pending.isEmpty()) {
      emptyCommand(ctx);
    } else {
      execute(ctx);
      m_pending.clear();
    }
    return;
  }
  // The far past makes the next bare ";" count as the first of a new burst.
  m_lastEmptyMs = -1e9;  // any other byte ends a burst of bare ";"
  // A caret always starts a command: whatever was collected before it was not one.
  if (byte == '^') m_pending.clear();
  m_pending.append(byte);
  // An overlong command is dropped whole, and collecting starts again with the next byte.
  if (m_pending.size() > kMaxCommandLength) m_pending.clear();
}

void CommandProtocol::lineNoise(SimContext& ctx) {
  (void)ctx;
  m_pending.clear();
}

void CommandProtocol::execute(SimContext& ctx) {
  std::optional<QByteArray> answer;
  if (m_pending.startsWith('^')) {
    QByteArray value;
    if (const SimCommandHandler* handler = m_table ? m_table->find(m_pending.mid(1), &value) : nullptr)
      answer = (*handler)(ctx, value);
  }
  // No value means the command is unknown and gets the configured reply; an empty value means it
  // was handled without an answer.
  if (!answer) answer = ctx.state().unknownCommandReply;
  if (!answer->isEmpty()) ctx.reply(*answer);
}

void CommandProtocol::emptyCommand(SimContext& ctx) {
  const double now = ctx.nowMs();
  const bool inBurst = now - m_lastEmptyMs < kEmptyBurstGapMs;
  // Unanswered ones also move the time, so a steady stream of ";" stays one burst however long it
  // lasts.
  m_lastEmptyMs = now;
  const AmpState& s = ctx.state();
  if (inBurst && s.emptyBurstAnsweredOnce) return;
  if (!s.emptyCommandReply.isEmpty()) ctx.reply(s.emptyCommandReply);
}
