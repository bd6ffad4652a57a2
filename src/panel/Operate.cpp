// The tuner's relay values, shared by the painting and the relay controls.
#include "panel/Operate.h"

void Operate::fillRelayTables() {
  if (s_rgwCapacitors.isEmpty()) s_rgwCapacitors = {8, 22, 39, 82, 180, 330, 680, 1360};
  if (s_rgwInductors.isEmpty()) s_rgwInductors = {50, 110, 230, 480, 1000, 2100, 4400};
}

quint32 Operate::relayTotal(quint8 mask, const QList<qint64>& values) {
  quint32 total = 0;
  for (int bit = 0; bit < 8 && bit < values.size(); ++bit)
    if (mask & (1u << bit)) total += static_cast<quint32>(values[bit]);
  return total;
}
