// The start-up's firmware checks, not built yet: each does nothing, and the version check reports failure, until the firmware files area replaces this file.
#include "app/Window1.h"

void Window1::Checklocalfiles() {}
bool Window1::CheckQLX3742Version() { return false; }
void Window1::CheckNewVersion() {}
