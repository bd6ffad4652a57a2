// The tuner's relay values, shared by the painting and the relay controls.
#include "panel/Operate.h"

void Operate::fillRelayTables() {
  if (s_rgwCapacitors.isEmpty()) s_rgwCapacitors = {8, 22, 39, 82, 180, 330, 680, 1360};
  if (s_rgwInductors.isEmpty()) s_rgwInductors = {50, 110, 230, 480, 1000, 2100, 4400};
}
