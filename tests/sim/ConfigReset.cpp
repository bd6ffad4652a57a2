// The configuration reset's command and the line speed that the power-off after it may bring.
#include "ConfigReset.h"

#include "ConfigMemory.h"
#include "maintenance/ResetGuard.h"

// Registers the reset command and a wrapper around the power command, which work together through
// the configReset state in the context. An accepted reset arms speedChangeDue when a new speed is
// set, and the next "^on0;" consumes it, so one reset switches the speed at most once.
void addConfigResetCommands(SimCommandTable& table, SimConfigMemory& memory) {
  // The handler keeps a reference, so memory must outlive the table.
  table.add("ec", [&memory](SimContext& ctx, const QByteArray& word) -> std::optional<QByteArray> {
    SimConfigReset& reset = ctx.state().configReset;
    if (word != kConfigResetGuardWord) {
      reset.refused.append(word);
      return QByteArray();
    }
    memory.setContents(SimConfigMemory::pattern());
    ++reset.resets;
    reset.speedChangeDue = reset.baudAfterReset > 0;
    return QByteArray();
  });

  QByteArray unused;
  const SimCommandHandler* found = table.find("on", &unused);
  // Copied because found points into the table that the add below changes; without an earlier
  // handler it stays empty.
  const SimCommandHandler power = found ? *found : SimCommandHandler();
  table.add("on", [power](SimContext& ctx, const QByteArray& value) -> std::optional<QByteArray> {
    std::optional<QByteArray> answer = power ? power(ctx, value) : std::optional<QByteArray>(QByteArray());
    SimConfigReset& reset = ctx.state().configReset;
    if (value == "0" && reset.speedChangeDue) {
      reset.speedChangeDue = false;
      ctx.state().baudRate = reset.baudAfterReset;  // from the next byte on
    }
    return answer;
  });
}
