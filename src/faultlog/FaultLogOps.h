// What the other areas call of the fault-log viewer.
#pragma once

class QDialog;

namespace FaultLogOps {

// The fault-log viewer window (FaultTableWindow): the open one, or a new one ready to be
// shown; showing it reads the amplifier's fault table into it.
QDialog* faultTableWindow();

}  // namespace FaultLogOps
