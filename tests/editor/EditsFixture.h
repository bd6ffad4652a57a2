// An editor that has read its settings from the simulator, for the tests of what its pages and its frame do with edits, and of what OK and Apply then send.
#pragma once

#include <QTest>

#include "EditorFixture.h"
#include "ModelFixture.h"
#include "sim/EditorPresets.h"

class Edits : public ModelFixture {
protected:
  void SetUp() override {
    ModelFixture::SetUp();
    editortest::closeEditor();
  }
  void TearDown() override {
    editortest::closeEditor();
    ModelFixture::TearDown();
  }

  // A new editor at revision that has read the preset's settings; the wire and the messages are
  // emptied after the read.
  EditConfigV3* openRead(const QByteArray& revision, const QByteArray& preset = "agree",
                         const std::function<void(SimEditorSettings&)>& more = {}) {
    editortest::closeEditor();
    setRevision(revision);
    sim.updateState([&](AmpState& s) {
      s.editor = SimEditorSettings();
      EXPECT_TRUE(applyEditorPreset(preset, s.editor)) << preset.toStdString();
      if (more) more(s.editor);
    });
    EditConfigV3* editor = EditConfigV3::instance();
    editor->QueryTimer()->setMode(Timer::ModeOff);
    editor->StartQuery();
    EXPECT_FALSE(editor->m_startup);
    sim.clearLog();
    messages.clear();
    return editor;
  }

  // Presses Apply (nothing happens while it is disabled) and gives the set commands it sent.
  QList<QByteArray> pressApply(EditConfigV3* editor) {
    sim.clearLog();
    editor->ApplyButton()->click();
    return setCommandsOf(wire());
  }
};
