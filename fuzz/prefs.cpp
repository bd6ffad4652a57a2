// The preferences reader: any file loads, and a file the store has written is read and written
// back byte for byte, without a byte-order mark.
#include <QFile>

#include <cstdlib>

#include "FuzzSetup.h"
#include "core/EasyPrefs.h"

QLX_FUZZ_SETUP

namespace {

const QString kName = QStringLiteral(".QLX3742UtilPrefs");

QByteArray fileBytes() {
  QFile file(EasyPrefs::prefFilePath());
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString path = fuzz::home().path() + QStringLiteral("/.config/") + kName;
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    file.write(fuzz::bytesOf(data, size));
  }
  EasyPrefs::Reset();
  EasyPrefs::InitPrefFile(kName);
  EasyPrefs::GetPrefNumber(QStringLiteral("NetworkPort"), 1500);
  EasyPrefs::GetPrefBoolean(QStringLiteral("Verbose"), false);
  if (!EasyPrefs::WritePrefsFile()) std::abort();
  const QByteArray first = fileBytes();
  if (first.startsWith("\xEF\xBB\xBF")) std::abort();  // no byte-order mark is ever written
  EasyPrefs::Reset();
  EasyPrefs::InitPrefFile(kName);
  if (!EasyPrefs::WritePrefsFile()) std::abort();
  if (fileBytes() != first) std::abort();
  EasyPrefs::Reset();
  return 0;
}
