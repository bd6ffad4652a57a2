// The RTF reader over any bytes, laid out as the first-run window shows it: it must end, and
// soon (libFuzzer's -timeout catches a layout kept busy by a huge spacing).
#include <QTextDocument>

#include "FuzzSetup.h"
#include "platform/RtfReader.h"

QLX_FUZZ_SETUP

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QTextDocument document;
  RtfReader::read(fuzz::bytesOf(data, size), &document);
  document.setTextWidth(600);
  document.size();
  return 0;
}
