// Text that has to stay on one line: its line breaks become blanks.
#pragma once

#include <QString>

// Each line break ("\r\n", "\n" or "\r", and the Unicode line and paragraph separators)
// becomes one blank; nothing else changes.
QString oneLine(QString text);
