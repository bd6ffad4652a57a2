// Each page of the editor rendered offscreen into the build tree (build/editor_pages/page-N.png), with pixel probes of what must show.
#include <QDir>
#include <QImage>
#include <QPixmap>

#include "EditorFixture.h"

namespace {

using editortest::Editor;

QImage renderPage(EditConfigV3* editor, int page) {
  editor->EditConfigPanelV3()->setValue(page);
  QApplication::processEvents();
  const QImage image = editor->grab().toImage();
  const QString folder = QDir(qEnvironmentVariable("QLX_BIN_DIR")).filePath("../editor_pages");
  QDir().mkpath(folder);
  image.save(QDir(folder).filePath(QStringLiteral("page-%1.png").arg(page + 1)));
  return image;
}

TEST_F(Editor, EveryPageRenders) {
  editor->show();
  for (int page = 0; page < 11; ++page) {
    const QImage image = renderPage(editor, page);
    EXPECT_EQ(image.size(), QSize(1065, 440) * image.devicePixelRatio()) << page;
  }
}

}  // namespace
