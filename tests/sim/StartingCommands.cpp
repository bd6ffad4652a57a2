// The commands the simulated amplifier answers from the start: identification, revision, serial number.
#include "StartingCommands.h"

namespace {

// A query that takes no value; with a value it is not a form the amplifier knows.
SimCommandHandler query(std::function<QByteArray(const AmpState&)> answer) {
  return [answer = std::move(answer)](SimContext& ctx, const QByteArray& value) -> std::optional<QByteArray> {
    if (!value.isEmpty()) return std::nullopt;
    return answer(ctx.state());
  };
}

}  // namespace

void addStartingCommands(SimMode mode, SimCommandTable& table) {
  // The identification is the one command whose letter case matters.
  table.add(
      "I",
      [](SimContext& ctx, const QByteArray& value) -> std::optional<QByteArray> {
        if (!value.isEmpty()) return std::nullopt;
        AmpState& s = ctx.state();
        if (s.garbledIdentifications > 0) {
          --s.garbledIdentifications;
          return QByteArray("^QLx3742;");
        }
        return s.mode == SimMode::BootLoader ? s.identBootLoader : s.identMain;
      },
      Qt::CaseSensitive);
  if (mode != SimMode::MainFirmware) return;
  table.add("rv", query([](const AmpState& s) { return "^RV" + s.revision + ";"; }));
  table.add("sn", query([](const AmpState& s) { return "^SN" + s.serialNumber + ";"; }));
}
