// What every fuzz target needs before its first input: an offscreen application, a home of its
// own (nothing the user keeps is touched) and message boxes that show nowhere.
#pragma once

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/ModalMessage.h"

namespace fuzz {

inline QTemporaryDir& home() {
  static QTemporaryDir dir;
  return dir;
}

inline std::unique_ptr<QApplication>& application() {
  static std::unique_ptr<QApplication> app;
  return app;
}

inline void setUp(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QDir(home().path()).mkpath(".config");
  qputenv("HOME", home().path().toUtf8());
  qputenv("XDG_CONFIG_HOME", (home().path() + "/.config").toUtf8());
  application() = std::make_unique<QApplication>(*argc, *argv);
  setModalMessageHook([](const QString&) {});
}

// Ends the application before the exit's destructors take Qt's font data down: the application's
// end releases the font engines and the faces they hold. Left to those destructors, it would end
// after that data, and the faces would stay allocated.
inline void tearDown() { application().reset(); }

inline QByteArray bytesOf(const uint8_t* data, size_t size) {
  return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

}  // namespace fuzz

#define QLX_FUZZ_SETUP \
  extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) { fuzz::setUp(argc, argv); return 0; }
