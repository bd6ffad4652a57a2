// Each page of the editor rendered offscreen into the build tree (build/editor_pages/page-N.png), with pixel probes of what must and must not show.
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTabBar>

#include "EditorFixture.h"

namespace {

using editortest::Editor;

// Pages are counted from 0 here, so the last one, the banner page, is 10.
constexpr int kPageCount = 11;

// The base SetUp has to come first, since it provides the editor. The window is then shown, so
// that layout is done and isVisible() can tell the labels of the front page from those of the
// others.
class Pages : public Editor {
protected:
  void SetUp() override {
    Editor::SetUp();
    editor->show();
    QApplication::processEvents();
  }

  // The page as shown, saved for a look.
  QImage render(int page) {
    // Events are processed between the page change and the grab, so that pending layout is
    // finished before the pixels are read. RGB32 gives every image the same opaque pixel format,
    // which lets two renders be compared value by value.
    editor->EditConfigPanelV3()->setValue(page);
    QApplication::processEvents();
    QImage image = editor->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The folder lies beside the one QLX_BIN_DIR names. File names count from 1, so page 0 is
    // saved as page-1.png.
    const QString folder = QDir(qEnvironmentVariable("QLX_BIN_DIR")).filePath("../editor_pages");
    QDir().mkpath(folder);
    image.save(QDir(folder).filePath(QStringLiteral("page-%1.png").arg(page + 1)));
    return image;
  }
};

// Counts the pixels that pass the test. The rectangle is first cut to the image, because pixel()
// must not be asked for a place outside it. QRect's bottom and right are the last lines inside,
// hence the <= in both loops.
int count(const QImage& image, QRect rect, bool (*test)(QRgb)) {
  int n = 0;
  rect &= image.rect();
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x) n += test(image.pixel(x, y));
  return n;
}

// Dark enough to be text. Pure red has a grey value of 87 and so counts as ink too, while a
// disabled caption's grey stays above the limit.
bool ink(QRgb p) { return qGray(p) < 110; }
// The soft edges of red letters blend into the page and fail this test, so the probes ask for far
// fewer pixels than a caption covers.
bool red(QRgb p) { return qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80; }

TEST_F(Pages, EveryPageRendersItsControls) {
  for (int page = 0; page < kPageCount; ++page) {
    const QImage image = render(page);
    // Every probe uses window coordinates as pixel coordinates. A scaled display would give a
    // larger image and move them all, so the size is checked first.
    ASSERT_EQ(image.size(), QSize(1065, 440)) << page;
    // The tab row shows every caption, "Banner" included, inside the panel.
    const QRect lastTab = editor->EditConfigPanelV3()->tabBar()->tabRect(10).translated(10, 0);
    EXPECT_LT(lastTab.right(), 10 + 1046);
    EXPECT_GT(count(image, lastTab, ink), 20) << page;
    // The command row's buttons are disabled: their captions are drawn grey, not black.
    EXPECT_EQ(count(image, {742, 411, 60, 20}, ink), 0) << page;
  }
}

TEST_F(Pages, ProbesOfThePages) {
  QImage image = render(0);
  EXPECT_GT(count(image, {367, 71, 331, 20}, ink), 100) << "ANT Enable's heading";
  // Both rectangles have the same size and each holds one radio button, so the empty rings cancel
  // out and the surplus is the dot of the selected one.
  EXPECT_GT(count(image, {421, 298, 14, 20}, ink), count(image, {353, 298, 14, 20}, ink) + 4)
      << "All is selected, 14 is not";

  image = render(1);
  EXPECT_GT(count(image, {271, 129, 22, 23}, ink), 20) << "the field of ANT 1 shows its D";
  EXPECT_GT(count(image, {429, 306, 22, 23}, ink), 20) << "the field of ANT 27, off its row";
  EXPECT_EQ(count(image, {540, 60, 140, 28}, ink), 0) << "the firmware notice is hidden";
  const QRgb window = editor->palette().color(QPalette::Window).rgb();
  EXPECT_NE(image.pixel(30, 370), window) << "the page itself is drawn lighter";
  EXPECT_EQ(image.pixel(530, 40), image.pixel(30, 370)) << "the opaque instruction stands on the page's colour";

  image = render(2);
  EXPECT_GT(count(image, {934, 75, 68, 19}, ink), 30) << "the Preferred heading";
  EXPECT_GT(count(image, {64, 315, 40, 20}, ink), 10) << "the All row, last, whole";
  // The height of 261 is the list's header of 21 and its twelve rows of 20.
  EXPECT_EQ(count(image, {1004, 74, 40, 261}, ink), 0) << "nothing right of the list";
  EXPECT_EQ(count(image, {370, 34, 324, 20}, ink), 0) << "the firmware notice is hidden";

  image = render(8);
  EXPECT_EQ(count(image, image.rect(), red), 0) << "no warning shows";
  // Shown by hand, since no wrong address was entered. The second probe after it makes sure that
  // only this warning appeared.
  editor->InvalidIPLabel()->show();
  image = render(8);
  EXPECT_GT(count(image, {653, 154, 100, 20}, red), 20) << "a shown warning is red";
  EXPECT_EQ(count(image, {596, 189, 100, 20}, red), 0);

  image = render(10);
  EXPECT_GT(count(image, {456, 151, 175, 20}, ink), 50) << "Power-on Banner:";
}

// Every label of every page, the red warnings shown: outside its text, the label leaves each
// pixel as the page, group or neighbouring field draws it without the label.
TEST_F(Pages, LabelsPaintNothingButTheirText) {
  // A hidden warning would be skipped by the visibility check below, so all four are shown first.
  for (Label* warning : {editor->InvalidIPLabel(), editor->InvalidPortLabel(), editor->InvalidMaskLabel(),
                         editor->InvalidGatewayLabel()})
    warning->show();
  QStringList patches;
  for (int page = 0; page < kPageCount; ++page) {
    // Brings the page to the front before the labels are looked at, since isVisible() is false for
    // labels on the pages behind it and each is then compared on its own page.
    render(page);
    for (Label* label : editor->findChildren<Label*>()) {
      if (!label->isVisible() || label == editor->StatusLabel()) continue;
      // The same page is rendered with the label and without it, so any differing pixel was
      // painted by the label. It is shown again at once, because the next label's pair needs the
      // page complete.
      const QImage with = render(page);
      label->hide();
      const QImage without = render(page);
      label->show();
      const QRect box(label->mapTo(editor, QPoint(0, 0)), label->size());
      int flags = int(label->alignment());
      if (label->wordWrap()) flags |= Qt::TextWordWrap;
      // Asks the style where it puts the text, with the alignment and wrapping the label uses. The
      // answer counts from the label's corner, so it is moved into the window and widened by a
      // pixel on each side for smoothed letter edges.
      const QRect text = QApplication::style()
                             ->itemTextRect(label->fontMetrics(), label->contentsRect(), flags, true, label->text())
                             .translated(box.topLeft())
                             .adjusted(-1, -1, 1, 1);
      int changed = 0;
      for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
          changed += !text.contains(x, y) && with.pixel(x, y) != without.pixel(x, y);
      if (changed > 0)
        patches << QStringLiteral("%1(%2) on page %3: %4 pixels")
                       .arg(label->name())
                       .arg(label->isArrayElement() ? label->index() : -1)
                       .arg(page + 1)
                       .arg(changed);
    }
  }
  // The loop collects every offending label instead of stopping at the first, so one run names
  // them all.
  EXPECT_EQ(patches.join('\n').toStdString(), "");
}

}  // namespace
