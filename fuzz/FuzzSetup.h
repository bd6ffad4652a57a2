// What every fuzz target needs before its first input: an offscreen application, a home of its
// own (nothing the user keeps is touched) and message boxes that show nowhere.
#pragma once

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

#include "platform/ModalMessage.h"

namespace fuzz {

inline QTemporaryDir& home() {
  static QTemporaryDir dir;
  return dir;
}

inline void setUp(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QDir(home().path()).mkpath(".config");
  qputenv("HOME", home().path().toUtf8());
  qputenv("XDG_CONFIG_HOME", (home().path() + "/.config").toUtf8());
  static QApplication app(*argc, *argv);
  setModalMessageHook([](const QString&) {});
}

inline QByteArray bytesOf(const uint8_t* data, size_t size) {
  return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

}  // namespace fuzz

#define QLX_FUZZ_SETUP \
  extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) { fuzz::setUp(argc, argv); return 0; }
