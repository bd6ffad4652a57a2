// What the other areas call of the fault-log viewer.
#pragma once

class QDialog;

namespace FaultLogOps {

// The fault-log viewer window (FaultTableWindow): the open one, or a new one created and
// opened. nullptr while the viewer does not provide it.
QDialog* faultTableWindow();

}  // namespace FaultLogOps
