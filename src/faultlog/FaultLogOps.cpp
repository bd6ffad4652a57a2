// What the other areas call of the fault-log viewer.
#include "faultlog/FaultLogOps.h"

#include "faultlog/FaultTableWindow.h"

QDialog* FaultLogOps::faultTableWindow() { return FaultTableWindow::instance(); }
