// A main window on the simulator for the fault-log viewer's tests, its message boxes caught, and the viewer opened without its modal loop.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QStringList>

#include "faultlog/FaultTableWindow.h"
#include "link/WindowLinkFixture.h"
#include "platform/ModalMessage.h"
#include "platform/Waits.h"
#include "ui/FormKit.h"

class FaultTableFixture : public WindowLinkFixture {
 protected:
  void SetUp() override {
    WindowLinkFixture::SetUp();
    setModalMessageHook([this](const QString& text) {
      boxes << text;
      if (onBox) onBox();
    });
  }
  void TearDown() override {
    if (FaultTableWindow* open = FaultTableWindow::existing()) {
      open->m_loadingFaultEntries = false;
      open->close();
    }
    flushDeletes();
    setModalMessageHook({});
    WindowLinkFixture::TearDown();
  }

  // Shows the viewer as the Configuration page does, but without waiting in its modal loop.
  FaultTableWindow* openViewer() {
    FaultTableWindow* viewer = FaultTableWindow::instance();
    viewer->show();
    return viewer;
  }
  // The same, with the read switched off: for tests of the window alone.
  FaultTableWindow* openQuietViewer() {
    FaultTableWindow* viewer = openViewer();
    viewer->Timer1()->setMode(Timer::ModeOff);
    return viewer;
  }
  static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  QStringList boxes;
  std::function<void()> onBox;
};
