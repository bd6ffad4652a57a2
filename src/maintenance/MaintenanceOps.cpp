// The maintenance dialogs as the Configuration page opens them.
#include "maintenance/MaintenanceOps.h"

#include "maintenance/MemoryErase.h"
#include "maintenance/ResetConfig.h"
#include "maintenance/SetTime.h"

QDialog* MaintenanceOps::memoryErase() { return MemoryErase::instance(); }
QDialog* MaintenanceOps::resetConfig() { return ResetConfig::instance(); }
QDialog* MaintenanceOps::setTime() { return SetTime::instance(); }
