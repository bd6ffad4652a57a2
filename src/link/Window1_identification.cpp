// The main window's identification check, on its own link.
#include "app/Window1.h"
#include "link/DataIO.h"
#include "link/Identification.h"

bool LinkWindowPart::isQLX3742() { return identifyQLX3742(*DataIO1()); }
