// A main window on the simulator for the fault-log viewer's tests, its message boxes caught, and the viewer opened without its modal loop.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QStringList>
#include <QTest>

#include "faultlog/FaultTableWindow.h"
#include "link/WindowLinkFixture.h"
#include "platform/ModalMessage.h"
#include "platform/Waits.h"
#include "sim/ConfigMemory.h"
#include "sim/FaultTable.h"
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

  SimConfigMemory& memory() { return sim.configMemory(); }
  // The link on the simulator over TCP, its fault table empty and its read log cleared.
  void connectNetwork() {
    useSimulatorNetwork();
    ASSERT_TRUE(window->DataIO1()->Open());
    SimFaultTable::clear(memory());
    memory().clearLog();
  }
  // Waits until the viewer's read has run and returned (or the viewer has gone).
  static bool waitForRead(FaultTableWindow* viewer, int timeoutMs = 30000) {
    QPointer<FaultTableWindow> guard(viewer);
    return QTest::qWaitFor(
        [&] { return !guard || (guard->Timer1()->mode() == Timer::ModeOff && !guard->m_loadingFaultEntries); },
        timeoutMs);
  }
  // The list's lines; every line ends in an end-of-line, the last one too.
  static QStringList lines(FaultTableWindow* viewer) {
    QString text = viewer->TextArea1()->text();
    if (text.isEmpty()) return {};
    EXPECT_TRUE(text.endsWith(u'\n'));
    text.chop(1);
    return text.split(u'\n');
  }

  QStringList boxes;
  std::function<void()> onBox;
};
