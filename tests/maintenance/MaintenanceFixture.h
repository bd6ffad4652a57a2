// A main window (not started) with its link open on the simulator's pty at 38400 bit/s, its message boxes captured, for the maintenance dialogs.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QRect>
#include <functional>

#include "link/WindowLinkFixture.h"
#include "platform/ModalMessage.h"
#include "platform/Waits.h"

class MaintenanceFixture : public WindowLinkFixture {
 protected:
  void SetUp() override {
    WindowLinkFixture::SetUp();
    setModalMessageHook([this](const QString& text) { boxes << text; });
    ASSERT_TRUE(sim.startPty());
    DataIO* link = window->DataIO1();
    link->SerialPort = sim.ptyPath();
    link->Baud = rateCodeOfBitsPerSecond(38400);
    ASSERT_TRUE(link->Open());
    window->setContentGeometry(QRect(100, 50, 600, 400));
  }
  void TearDown() override {
    setModalMessageHook({});
    WindowLinkFixture::TearDown();
  }

  // Runs events until done() holds or ms have passed; whether it holds.
  static bool runUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
      if (clock.elapsed() > ms) return false;
      runEventsFor(5);
    }
    return true;
  }

  // Everything the simulator received since the log was last cleared.
  QByteArray received() const { return sim.receivedBytes(); }

  QStringList boxes;
};
