// The Operate page's reply decoder over whatever the link may bring.
#include "FuzzSetup.h"
#include "panel/Operate.h"

QLX_FUZZ_SETUP

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QString buffer = QString::fromLatin1(fuzz::bytesOf(data, size));
  Operate::decodeReplies(buffer);
  return 0;
}
