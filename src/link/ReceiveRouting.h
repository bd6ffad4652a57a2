// What becomes of bytes that arrive while no exchange waits for them: the Operate page decodes them, the Command Tester's terminal shows them.
#pragma once

#include <QByteArray>
#include <QString>

class TextArea;

// The terminal's form of received bytes: 32-126 stand for themselves, every other byte becomes
// "\x" and its value in upper-case hexadecimal without leading zeros ("\x0", "\xD", "\x7F").
QString escapeDeviceBytes(const QByteArray& bytes);

// Shows received bytes in black at the end of the terminal, escaped as above; a caret standing
// at the end moves along, so the next echo follows them. When the caret stands beyond 32000
// characters the terminal first loses its oldest 16000.
void appendDeviceBytesToTerminal(TextArea* terminal, const QByteArray& bytes);
