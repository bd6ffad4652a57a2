// Each page of the main window rendered offscreen into the build tree, with pixel probes that catch a wrong layout.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "MainWindowFixture.h"

namespace {

// Renders page value (0-4) of the content area.
QImage renderPage(Window1* window, int value) {
  window->TabPanel1()->setValue(value);
  QApplication::processEvents();
  return window->centralWidget()->grab().toImage();
}

// Keeps a rendered page as screenshots/<n>_<caption>.png in the build tree.
void keep(Window1* window, int value, const QImage& image) {
  QDir().mkpath(QStringLiteral("screenshots"));
  QString caption = window->TabPanel1()->caption(value + 1);
  caption.replace(QLatin1Char(' '), QLatin1Char('_'));
  EXPECT_TRUE(image.save(QStringLiteral("screenshots/%1_%2.png").arg(value + 1).arg(caption)));
}

QColor at(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

// Nothing drawn inside area: every pixel equals the page's background in blankColumn on the same row.
void expectBlank(const QImage& image, QRect area, int blankColumn) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      ASSERT_EQ(at(image, x, y), at(image, blankColumn, y)) << "drawn at " << x << "," << y;
}

// Pixels of clearly blue text inside area.
int bluePixels(const QImage& image, QRect area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = at(image, x, y);
      count += c.blue() > 150 && c.blue() > c.red() + 80;
    }
  return count;
}

class MainWindowPages : public ::testing::Test {
protected:
  void SetUp() override { window = uitest::openedMainWindow(); }
  void TearDown() override { window->TabPanel1()->setValue(0); }
  Window1* window = nullptr;
};

TEST_F(MainWindowPages, EveryPageRendersAtTheContentSize) {
  for (int page = 0; page < 5; ++page) {
    const QImage image = renderPage(window, page);
    EXPECT_EQ(image.size(), QSize(600, 540)) << page;
    keep(window, page, image);
  }
}

TEST_F(MainWindowPages, PortPageShowsNothingWhereItsHiddenControlsSit) {
  const QImage image = renderPage(window, 0);
  expectBlank(image, QRect(88, 162, 141, 23), 50);   // PortCheck and PortField
  expectBlank(image, QRect(111, 297, 267, 20), 50);  // "Invalid IP!" and "Invalid Port!"
}

TEST_F(MainWindowPages, FirmwareHeadingsAreBlueAndItsLabelsBlack) {
  const QImage image = renderPage(window, 1);
  for (const QRect heading : {QRect(37, 33, 149, 20), QRect(37, 136, 149, 20), QRect(37, 212, 387, 20),
                              QRect(37, 299, 82, 20)})
    EXPECT_GT(bluePixels(image, heading), 10) << heading.x() << "," << heading.y();
  EXPECT_EQ(bluePixels(image, QRect(37, 69, 213, 20)), 0);  // "Local folder for firmware files:"
}

TEST_F(MainWindowPages, OperateDisplayIsOneLightBluePanelWithADarkFrame) {
  const QImage image = renderPage(window, 2);
  const QColor frame(0x33, 0x33, 0x33);
  const QColor fill(0xD7, 0xEA, 0xFF);
  EXPECT_EQ(at(image, 90, 87), frame);    // left edge
  EXPECT_EQ(at(image, 269, 87), frame);   // right edge
  EXPECT_EQ(at(image, 180, 57), frame);   // top edge
  EXPECT_EQ(at(image, 180, 116), frame);  // bottom edge
  EXPECT_EQ(at(image, 91, 58), fill);     // the rectangle inside its frame
  EXPECT_EQ(at(image, 180, 112), fill);   // between the display's foot and the frame
  EXPECT_EQ(at(image, 180, 86), fill);    // the empty display itself
}

TEST_F(MainWindowPages, OperatePageShowsNothingWhereTheAdvancedReadoutsSit) {
  const QImage image = renderPage(window, 2);
  expectBlank(image, QRect(443, 184, 139, 25), 420);  // PA Voltage
  expectBlank(image, QRect(443, 252, 139, 59), 420);  // Dissipated W, Efficiency %
}

}  // namespace
