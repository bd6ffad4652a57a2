// What the other areas call of the maintenance dialogs.
#pragma once

class QDialog;

namespace MaintenanceOps {

// Each dialog's shared instance: the open one, or a new one created and opened. nullptr while
// the maintenance area does not provide it.
QDialog* memoryErase();  // MemoryErase, the antenna-tuner memory erase
QDialog* resetConfig();  // ResetConfig, the configuration reset
QDialog* setTime();      // SetTime, the amplifier's clock

}  // namespace MaintenanceOps
