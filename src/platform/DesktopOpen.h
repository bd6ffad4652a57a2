// Handing a file or URL to the desktop's default application through xdg-open.
#pragma once

#include <QString>

// Starts xdg-open with target as its one argument, detached: no shell reads the target, so
// blanks, quotes, "$(...)" or ";" in it stay part of it, and the caller never waits. False
// when xdg-open could not be started.
bool openWithDesktop(const QString& target);
