// The maintenance dialogs, not built yet: each opens nothing until its area replaces this file.
#include "maintenance/MaintenanceOps.h"

QDialog* MaintenanceOps::memoryErase() { return nullptr; }
QDialog* MaintenanceOps::resetConfig() { return nullptr; }
QDialog* MaintenanceOps::setTime() { return nullptr; }
