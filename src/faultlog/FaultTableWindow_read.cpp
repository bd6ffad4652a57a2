// The fault-log read: the index, then the ring of records from the newest slot backwards.
#include "faultlog/FaultTableWindow.h"

// The read arrives with the configuration-memory commands.
void FaultTableWindow::Begin() {}
