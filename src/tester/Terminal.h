// The Command Tester's terminal: the green echo of what the program sends, received bytes in black, and the bound on the transcript's size.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

class TextArea;

namespace terminal {

// What the program sends shows in green, what the device sends in black.
inline const QColor kEchoColor(0x00, 0x88, 0x00);
inline const QColor kDeviceColor(0x00, 0x00, 0x00);

// The transcript may grow to kLimit characters; beyond that the oldest text goes, so that the
// newest kKept characters stay.
inline constexpr int kLimit = 32000;
inline constexpr int kKept = 16000;

// Received bytes wait this long to be shown together: every insert lays the transcript's last
// line out again, which may be the whole received stream since the last echo (up to kLimit
// characters, all on one line), so a long answer streaming in costs a layout per insert, not per
// byte. A reply shown this much later is still shown as it comes, to the eye.
inline constexpr int kGatherMs = 100;

// Appends a line end and text at the end of the transcript in green, whatever the user has
// selected or where the caret stands: a selection stays as it was, a caret at the end moves
// along, a caret elsewhere stays. Then bounds the transcript and shows its last line.
void echo(TextArea* terminal, const QString& text);

// Removes the oldest text while the transcript is longer than kLimit, keeping the newest kKept
// characters. The user's selection moves with the text it covers.
void bound(TextArea* terminal);

// Scrolls so that the line holding the end of the text is the top line (or as far as it goes).
void showEnd(TextArea* terminal);

}  // namespace terminal

// The terminal's form of received bytes: 32-126 stand for themselves, every other byte becomes
// "\x" and its value in upper-case hexadecimal without leading zeros ("\x0", "\xD", "\x7F").
QString escapeDeviceBytes(const QByteArray& bytes);

// Shows received bytes in black at the end of the terminal, escaped as above; a caret standing
// at the end moves along, so the next echo follows them. When the caret stands beyond 32000
// characters the terminal first loses its oldest 16000.
void appendDeviceBytesToTerminal(TextArea* terminal, const QByteArray& bytes);

// The receive event's way in: the bytes are kept and shown by appendDeviceBytesToTerminal with
// everything else that arrives within terminal::kGatherMs, in one insert. The transcript is
// the same as if each had been shown at once.
void queueDeviceBytesForTerminal(TextArea* terminal, const QByteArray& bytes);
// Shows what is queued now; the echo does so first, so a reply never follows a later command.
void showQueuedDeviceBytes();
