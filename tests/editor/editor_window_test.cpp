// The editor window itself: its size, title and frame, showing and closing, and the shared instance.
#include <QDialog>

#include "EditorFixture.h"

namespace {

using editortest::Editor;

TEST_F(Editor, BuildsShowsAndCloses) {
  EXPECT_EQ(editor->size(), QSize(1065, 440));
  EXPECT_EQ(editor->windowTitle(), "QLX3742 Configuration");
  EXPECT_EQ(editor->controls().count(), 210);
  editor->show();
  QApplication::processEvents();
  EXPECT_TRUE(editor->isVisible());
  editor->reject();
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(SharedInstance<EditConfigV3>::existing(), nullptr);
}

}  // namespace
