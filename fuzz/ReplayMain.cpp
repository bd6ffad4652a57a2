// A fuzz target as a plain program: every file of the folders (or the files) named on the command
// line goes through the target once, in name order. The build compiles each target so with its
// own compiler and ctest replays its seed corpus, so a target cannot stop compiling unseen and a
// case that once failed keeps being tried. A failed check inside the target aborts the run.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "FuzzSetup.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

QStringList inputsOf(int argc, char** argv) {
  QStringList inputs;
  for (int i = 1; i < argc; ++i) {
    const QString path = QFile::decodeName(argv[i]);
    const QFileInfo info(path);
    if (info.isDir()) {
      const QDir dir(path);
      for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name)) inputs << dir.filePath(name);
    } else {
      inputs << path;
    }
  }
  return inputs;
}

}  // namespace

int main(int argc, char** argv) {
  // Read before the target's set-up, which may hand the arguments to an application object.
  const QStringList inputs = inputsOf(argc, argv);
  LLVMFuzzerInitialize(&argc, &argv);
  // However the replay ends, the application ends before the exit's destructors run.
  struct EndApplication {
    ~EndApplication() { fuzz::tearDown(); }
  } endApplication;
  if (inputs.isEmpty()) {
    std::fprintf(stderr, "usage: %s CORPUS_FOLDER_OR_FILE...: no input found\n", argv[0]);
    return 2;
  }
  for (const QString& path : inputs) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
      return 1;
    }
    const QByteArray bytes = file.readAll();
    std::printf("%s (%lld bytes)\n", qPrintable(path), static_cast<long long>(bytes.size()));
    std::fflush(stdout);
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()), size_t(bytes.size()));
  }
  std::printf("%lld inputs replayed\n", static_cast<long long>(inputs.size()));
  return 0;
}
