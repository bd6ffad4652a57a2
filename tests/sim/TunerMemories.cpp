// The simulated tuner memories: which erase forms the amplifier takes, and the faults of their answer.
#include "TunerMemories.h"

#include <cctype>

namespace {

constexpr int kBandCount = 11;
constexpr int kAntennaCount = 32;

// "AB" or a two-digit band index from "00" to "10".
bool isBand(const QByteArray& band) {
  if (band == "AB") return true;
  // The size test protects the indexing, and the digit tests keep out signs that toInt would
  // accept, such as "+5".
  if (band.size() != 2 || !std::isdigit(uchar(band[0])) || !std::isdigit(uchar(band[1]))) return false;
  return band.toInt() < kBandCount;
}

// Nothing, or an antenna from "1" to "32" written without a leading zero.
bool isAntenna(const QByteArray& antenna) {
  if (antenna.isEmpty()) return true;
  // This also refuses "0" itself, so only the upper limit is left to check: "32" passes, "33" does
  // not.
  if (antenna.size() > 2 || antenna[0] == '0') return false;
  for (char c : antenna)
    if (!std::isdigit(uchar(c))) return false;
  return antenna.toInt() <= kAntennaCount;
}

void giveHeldAnswer(SimContext& ctx, const QByteArray& answer) {
  switch (ctx.state().tuner.fault) {
    // Reached when the fault was cleared between the erase and its "^rv;": the held answer then
    // goes out whole.
    case SimEraseFault::None:
      ctx.reply(answer);
      break;
    case SimEraseFault::Silent:
      break;
    case SimEraseFault::SevenCharacters:
      ctx.reply(answer.left(7));
      break;
    case SimEraseFault::EightCharacters:
      ctx.reply(answer.left(8));
      break;
    case SimEraseFault::Pieces:
      // With an empty eraseReply, "^RV01.25;" leaves as "^RV", "01." and "25;" after 0, 30 and 60
      // ms.
      for (qsizetype at = 0, n = 0; at < answer.size(); at += kSimErasePieceBytes, ++n)
        ctx.replyAfter(answer.mid(at, kSimErasePieceBytes), n * kSimErasePieceGapMs);
      break;
  }
}

}  // namespace

void addTunerMemoryCommands(SimCommandTable& table) {
  table.add("em", [](SimContext& ctx, const QByteArray& value) -> std::optional<QByteArray> {
    // "AB7" splits into band "AB" and antenna "7"; "03" leaves the antenna empty, meaning all.
    if (!isBand(value.left(2)) || !isAntenna(value.mid(2))) return std::nullopt;
    SimTunerMemories& tuner = ctx.state().tuner;
    tuner.erased.append(value);
    if (tuner.fault == SimEraseFault::None) return tuner.eraseReply;
    // A flag, not a count: several erases before one "^rv;" get a single answer.
    tuner.answerHeld = true;
    return QByteArray();
  });

  QByteArray unused;
  const SimCommandHandler* found = table.find("rv", &unused);
  // Copied, so that the wrapper does not rely on a pointer into the table that the next add
  // changes.
  const SimCommandHandler revision = found ? *found : SimCommandHandler();
  table.add("rv", [revision](SimContext& ctx, const QByteArray& value) -> std::optional<QByteArray> {
    std::optional<QByteArray> answer = revision ? revision(ctx, value) : std::nullopt;
    SimTunerMemories& tuner = ctx.state().tuner;
    if (!tuner.answerHeld) return answer;
    tuner.answerHeld = false;
    // A form the wrapped handler rejects adds nothing here, yet still releases the held answer.
    giveHeldAnswer(ctx, tuner.eraseReply + answer.value_or(QByteArray()));
    return QByteArray();
  });
}
