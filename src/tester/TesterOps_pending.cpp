// The command tester's operations that are not built yet: the macro editor opens nothing until its area replaces this file.
#include "tester/TesterOps.h"

QDialog* TesterOps::commandMacroWin() { return nullptr; }
