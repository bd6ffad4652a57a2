// The fault record decoder and its listing line over any text: decoding never fails, letter case
// of the digits does not matter, and the line is one line.
#include <cstdlib>

#include "FuzzSetup.h"
#include "faultlog/FaultEntry.h"
#include "faultlog/FaultLines.h"

QLX_FUZZ_SETUP

namespace {

QString asciiUpper(QString text) {
  for (QChar& c : text)
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString digits = QString::fromLatin1(fuzz::bytesOf(data, size));
  const aFaultEntry entry = decodeFaultEntry(digits);
  if (!(decodeFaultEntry(asciiUpper(digits)) == entry)) std::abort();
  for (quint16 slot : {quint16(0), quint16(size), quint16(65535)}) {
    const QString line = FaultLines::lineFor(slot, entry);
    if (line.contains(u'\n') || line.contains(u'\r')) std::abort();
  }
  return 0;
}
