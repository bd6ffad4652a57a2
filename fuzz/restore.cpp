// The restore's first pass over any file: it must end, and give the same verdict each time it
// reads the same bytes, since the second pass writes what the first one verified. A file it
// accepts has a CRC line that matched.
#include <cstdlib>

#include "FuzzSetup.h"
#include "config/ConfigSeams.h"
#include "config/SaveRestoreConfig.h"
#include "config/SaveRestoreState.h"
#include "core/Globals.h"
#include "link/LinkState.h"

namespace SaveRestoreConfig {
bool RestoreData(bool write);
}

namespace {

struct Verdict {
  bool result;
  bool crcFound;
  bool crcVerified;
  bool malformed;
  bool errorStop;
  qint64 lines;
  bool operator==(const Verdict&) const = default;
};

Verdict passOne(const QByteArray& bytes) {
  using namespace SaveRestoreConfig;
  FileInstream = InStream{bytes};
  m_fErrorStop = false;
  const bool result = RestoreData(false);
  const Verdict verdict{result, m_fCrcLineFound, m_fCrcVerified, m_fMemLineMalformed, m_fErrorStop, m_wLines};
  FileInstream.reset();
  return verdict;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::setUp(argc, argv);
  // The serial-number question says "No"; a file names serial 1234 to match.
  SaveRestoreConfig::setYesNoHook([](const QString&, const QString&) { return false; });
  Globals::m_SerialNumber = 1234;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes = fuzz::bytesOf(data, size);
  for (bool advanced : {false, true}) {
    Globals::m_AdvancedMode = advanced;
    const Verdict first = passOne(bytes);
    if (!(passOne(bytes) == first)) std::abort();
    const bool accepted = first.result && !first.malformed && !first.errorStop && first.crcVerified;
    if (accepted && !first.crcFound) std::abort();
  }
  return 0;
}
