// The configuration save and restore, not built yet: each does nothing and reports failure until its area replaces this file.
#include "config/SaveRestoreConfig.h"

bool SaveRestoreConfig::Save() { return false; }
bool SaveRestoreConfig::Restore() { return false; }
