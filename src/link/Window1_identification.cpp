// The main window's identification check and the hidden command mode, on its own link.
#include "link/DataIO.h"
#include "link/Identification.h"
#include "link/LinkWindowPart.h"

bool LinkWindowPart::isQLX3742() { return identifyQLX3742(*DataIO1()); }

void LinkWindowPart::EnterHiddenCommandMode() { DataIO1()->Write(QStringLiteral("T6H;")); }

void LinkWindowPart::LeaveHiddenCommandMode() { DataIO1()->Write(QStringLiteral("T60;")); }
