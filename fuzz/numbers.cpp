// The number readers over any text, and the digit patterns over what they read.
#include <cmath>
#include <cstdlib>

#include "FuzzSetup.h"
#include "platform/Format.h"
#include "platform/Numbers.h"

QLX_FUZZ_SETUP

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = QString::fromUtf8(fuzz::bytesOf(data, size));
  const double number = readNumber(text);
  if (std::isnan(number)) std::abort();
  readInteger(text);
  if (readHexNumber(text) < 0) std::abort();
  formatPattern(number, QStringLiteral("00\\.00"));
  formatPattern(number, QStringLiteral("##0"));
  formatPattern(number, text.left(16));
  return 0;
}
