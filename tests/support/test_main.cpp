// Test entry: every test program runs inside one QApplication (offscreen in CI), with a home of
// its own so that no test reads or writes the user's preferences or data folders.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/Globals.h"
#include "support/Desktop.h"
#include "support/FirstRun.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("QLX_BIN_DIR")) qputenv("QLX_BIN_DIR", QLX_TEST_BIN_DIR);
  if (qEnvironmentVariableIsEmpty("QLX_SOURCE_DIR")) qputenv("QLX_SOURCE_DIR", QLX_TEST_SOURCE_DIR);
  if (qEnvironmentVariableIsEmpty("QLX_CMAKE")) qputenv("QLX_CMAKE", QLX_TEST_CMAKE);
  QTemporaryDir home;
  QDir(home.path()).mkpath(".config");
  qputenv("HOME", home.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
  QApplication app(argc, argv);
  // The program finds its Help folder beside itself; the tests run from elsewhere.
  Globals::appHelpFolder = QDir(qEnvironmentVariable("QLX_BIN_DIR")).filePath("Help");
  // A test that opens the main window agrees to the terms without a modal window (the start-up
  // tests answer the real one themselves).
  agreeToTermsWithoutAsking();
  // The virtual screen is small; the tests of each window's place check the place it was given.
  uitest::useRoomyDesktop();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
