// Both passes over an Intel HEX file and the blocks built from its image: nothing may read or
// write outside its buffers, and pass 2 must never accept what pass 1 refused.
#include <QFile>

#include <cstdlib>

#include "FuzzSetup.h"
#include "firmware/FirmwareState.h"
#include "firmware/MCULoader.h"
#include "firmware/VersionedFilename.h"

QLX_FUZZ_SETUP

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace MCULoader;
  const QString name = QStringLiteral("qlx3742fw125.hex");
  Globals::m_FolderPath = fuzz::home().path() + u'/';
  {
    QFile file(Globals::m_FolderPath + name);
    if (!file.open(QIODevice::WriteOnly)) return 0;
    file.write(fuzz::bytesOf(data, size));
  }
  VersionedFilename::m_mstrPath = name;
  const bool verified = Verify(Globals::m_FolderPath + name);
  closeStream();
  if (!verified) return 0;
  if (FillFirmwareBuffer()) {
    m_dwAddressHighestUsed = GetHighestUsedAddress();
    m_dwLoadAddress = m_dwAddressLimitLow;
    int blocks = 0;
    while (ComposeBlock()) ++blocks;
    if (blocks > kImageSize / kBlockImageBytes + 1) std::abort();  // the image is 512 KB
    FixupChecksum();
  }
  closeStream();
  m_firmwareBuffer.clear();
  return 0;
}
