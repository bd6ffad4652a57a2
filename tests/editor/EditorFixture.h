// A fresh settings editor for each test: built and opened without a main window, closed and disposed of after the test.
#pragma once

#include <QApplication>
#include <gtest/gtest.h>

#include "editor/EditConfigV3.h"
#include "platform/SharedInstance.h"
#include "ui/FormKit.h"

namespace editortest {

// The editor is disposed of later, outside any event loop; running the deferred deletions makes
// the next instance() build a new one.
inline void closeEditor() {
  if (EditConfigV3* open = SharedInstance<EditConfigV3>::existing()) open->reject();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class Editor : public ::testing::Test {
protected:
  void SetUp() override {
    closeEditor();
    editor = EditConfigV3::instance();
    ASSERT_NE(editor, nullptr);
    // The open event leaves the pages disabled for the initial read a second later; these tests
    // look at the pages themselves, so the read never starts and the pages are opened.
    editor->QueryTimer()->setMode(Timer::ModeOff);
    editor->EditConfigPanelV3()->setEnabled(true);
  }
  void TearDown() override {
    ui::setHandlerTrace({});
    closeEditor();
  }

  EditConfigV3* editor = nullptr;
};

}  // namespace editortest
