// The settings editor's reply tests over any reply: a reply is taken only when it is one reply,
// and what each test gives back has the size its setting needs.
#include <cstdlib>

#include "FuzzSetup.h"
#include "editor/EditorReplies.h"

// Turns each input into one reply text and hands it to the editor's reply readers in turn,
// aborting when a reader gives a value for text that isOneReply refuses, or a value of the wrong
// size or range. A reader may refuse an input freely: an empty result passes.
QLX_FUZZ_SETUP

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace EditorReplies;
  // Latin-1 makes one character of each byte, so no input is lost or merged in decoding.
  const QString reply = QString::fromLatin1(fuzz::bytesOf(data, size));
  const bool one = isOneReply(reply);
  // The check runs one way only: a sound reply may still be refused, for instance because it
  // answers another mnemonic.
  const auto taken = [one](bool given) {
    if (given && !one) std::abort();
  };

  for (const char* mnemonic : {"^aeab", "^apab", "^hsab"}) {
    const auto value = perBandString(reply, QString::fromLatin1(mnemonic));
    taken(value.has_value());
    if (value && value->size() != kBands) std::abort();
  }
  for (const char* mnemonic : {"^aa", "^xk"}) {
    const auto value = oneCharacter(reply, QString::fromLatin1(mnemonic));
    taken(value.has_value());
    if (value && value->size() != 1) std::abort();
  }
  taken(bannerText(reply).has_value());
  for (int kind = 0; kind < 4; ++kind) {
    const auto fields = thresholdFields(reply, kind);
    taken(fields.has_value());
    if (fields && fields->size() != kBands) std::abort();
    if (fields)
      for (const QString& field : *fields)
        if (!isThreshold(field)) std::abort();
  }
  for (const char* mnemonic : {"^ip", "^cp", "^nm", "^gw", "^pf1", "^pf2"})
    taken(textAfterSeparator(reply, QString::fromLatin1(mnemonic)).has_value());
  taken(macAddress(reply).has_value());
  for (const char* mnemonic : {"^dh", "^wl"}) {
    const auto value = digitSwitch(reply, QString::fromLatin1(mnemonic));
    taken(value.has_value());
    if (value && (*value < 0 || *value > 9)) std::abort();
  }
  const auto bins = settingsPerBin(reply);
  taken(bins.has_value());
  if (bins && bins->size() != kBands) std::abort();
  // The band is an argument and not part of the input, so the same reply is tried with each one.
  for (int band = 0; band < kBands; ++band) {
    const auto cells = antennaCellsV3(reply, band);
    taken(cells.has_value());
    if (cells && cells->size() != kAntennasV3) std::abort();
  }
  taken(preferredV3(reply).has_value());
  return 0;
}
