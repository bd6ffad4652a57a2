// The fault-log viewer, not built yet: it opens nothing until its area replaces this file.
#include "faultlog/FaultLogOps.h"

QDialog* FaultLogOps::faultTableWindow() { return nullptr; }
