// Handlers of the firmware loader and firmware files that are not built yet; each does nothing until its area replaces this file.
#include "app/Window1.h"

void Window1::SendQLX3742Button_Action(PushButton*) {}
