// The clock text over any reply, and the display text and set command over any moment: the
// reply's text keeps its separators, and the texts built from the computer's clock keep their
// widths.
#include <QDateTime>
#include <QTimeZone>

#include <cstdlib>
#include <cstring>

#include "FuzzSetup.h"
#include "maintenance/ClockText.h"

QLX_FUZZ_SETUP

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString reply = QString::fromLatin1(fuzz::bytesOf(data, size));
  const QString shown = clockTextOfReply(reply);
  // Six fields of at most two characters between "-", "-", " ", ":", ":".
  if (shown.size() < 5 || shown.size() > 17) std::abort();
  if (reply.size() >= 20 && shown.size() != 17) std::abort();

  // The first bytes as a moment within Qt's range and a zone offset of at most 14 hours.
  qint64 seconds = 0;
  std::memcpy(&seconds, data, qMin(size, sizeof seconds));
  int offset = 0;
  if (size > sizeof seconds) offset = int(qint8(data[sizeof seconds])) * 900 % (14 * 3600);
  const QDateTime moment =
      QDateTime::fromSecsSinceEpoch(seconds % (qint64(300) * 365 * 86400), QTimeZone(offset));
  for (bool utc : {false, true}) {
    const ClockFields fields = clockFieldsOf(moment, utc);
    if (clockDisplayText(fields).size() != 17) std::abort();
    if (clockSetCommand(fields).size() != 21) std::abort();
  }
  return 0;
}
