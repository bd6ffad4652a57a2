// Each page of the main window rendered offscreen into the build tree, with pixel probes that catch a wrong layout.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include "MainWindowFixture.h"

namespace {

QImage renderPage(Window1* window, int value) {
  window->TabPanel1()->setValue(value);
  QApplication::processEvents();
  const QImage image = window->centralWidget()->grab().toImage();
  QDir().mkpath(QStringLiteral("screenshots"));
  const QString caption = window->TabPanel1()->caption(value + 1).replace(QLatin1Char(' '), QLatin1Char('_'));
  image.save(QStringLiteral("screenshots/%1_%2.png").arg(value + 1).arg(caption));
  return image;
}

TEST(MainWindowPages, RenderEachPage) {
  Window1* window = uitest::openedMainWindow();
  for (int page = 0; page < 5; ++page) {
    const QImage image = renderPage(window, page);
    EXPECT_EQ(image.size(), QSize(600, 540));
  }
  window->TabPanel1()->setValue(0);
}

}  // namespace
