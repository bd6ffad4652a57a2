// Group boxes and the tab pane keep the style's drawing of their face and copy it on each repaint.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <memory>

#include "ui/FormKit.h"

namespace {

const QColor kBeneath(0x9a, 0xc0, 0x6b);
// A translucent frame blended onto the picture first and then onto what lies beneath can come
// out one step of 255 away from one blended at once.
constexpr int kBlendStep = 1;

// A parent that paints a colour beneath its box, so the box's translucent pixels show.
std::unique_ptr<QWidget> hostFor(QWidget* child, const QRect& box, QStyle* style) {
  auto host = std::make_unique<QWidget>();
  host->resize(box.right() + 20, box.bottom() + 20);
  QPalette palette = host->palette();
  palette.setColor(QPalette::Window, kBeneath);
  host->setPalette(palette);
  host->setAutoFillBackground(true);
  host->setStyle(style);
  child->setParent(host.get());
  child->setStyle(style);
  child->setGeometry(box);
  host->show();
  return host;
}

// What the host shows when only region of it is repainted.
QImage rendered(QWidget& host, const QRegion& region) {
  QImage image(host.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  host.render(&image, QPoint(), region);
  return image;
}

// Where two pictures differ by more than tolerance in a colour channel, in words: empty when
// they are the same.
std::string differences(const QImage& a, const QImage& b, int tolerance = 0) {
  const auto near = [tolerance](QRgb p, QRgb q) {
    return qAbs(qRed(p) - qRed(q)) <= tolerance && qAbs(qGreen(p) - qGreen(q)) <= tolerance &&
           qAbs(qBlue(p) - qBlue(q)) <= tolerance && qAlpha(p) == qAlpha(q);
  };
  if (a.size() != b.size()) return "sizes differ";
  int count = 0;
  QString first;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (!near(a.pixel(x, y), b.pixel(x, y)) && count++ == 0)
        first = QStringLiteral("(%1, %2): %3 against %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 8, 16)
                    .arg(b.pixel(x, y), 8, 16);
  return count ? (QString::number(count) + QStringLiteral(" pixels, first at ") + first).toStdString() : std::string();
}

// The tab pane exactly as the style draws it, for comparison.
class PlainPane : public QWidget {
public:
  explicit PlainPane(const TabPanel& like) : m_like(like) {}

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    frame.rect = QRect(0, TabPanel::kTabBarHeight - 1, width(), height() - TabPanel::kTabBarHeight + 1);
    frame.shape = QTabBar::RoundedNorth;
    frame.tabBarRect = m_like.tabBar()->geometry();
    frame.tabBarSize = m_like.tabBar()->size();
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
  }

private:
  const TabPanel& m_like;
};

struct Change {
  const char* what;
  std::function<void(QWidget&)> apply;
};

const Change kChanges[] = {
    {"as built", [](QWidget&) {}},
    {"painted again", [](QWidget&) {}},
    {"resized", [](QWidget& w) { w.resize(w.width() - 37, w.height() + 23); }},
    {"disabled", [](QWidget& w) { w.setEnabled(false); }},
    {"enabled", [](QWidget& w) { w.setEnabled(true); }},
    {"recoloured",
     [](QWidget& w) {
       QPalette palette = w.palette();
       palette.setColor(QPalette::Window, QColor(0x30, 0x50, 0xa0));
       palette.setColor(QPalette::Light, QColor(0xff, 0xe0, 0x40));
       palette.setColor(QPalette::Dark, QColor(0x80, 0x10, 0x10));
       palette.setColor(QPalette::Mid, QColor(0x10, 0x80, 0x10));
       palette.setColor(QPalette::Shadow, QColor(0x10, 0x10, 0x80));
       palette.setColor(QPalette::WindowText, QColor(0xd0, 0x20, 0xd0));
       w.setPalette(palette);
     }},
    {"bigger font",
     [](QWidget& w) {
       QFont font = w.font();
       font.setPixelSize(19);
       w.setFont(font);
     }},
};

// The parts of a box a repaint can cover: all of it, inside away from the caption (a read-out
// changing), a strip across the caption, and one across the frame's edge.
QList<QRegion> partsOf(const QRect& box) {
  return {QRegion(box), QRegion(box.adjusted(30, 35, -30, -15)), QRegion(box.left() + 5, box.top(), 60, 12),
          QRegion(box.left() - 3, box.top() + 20, 12, 30) + QRegion(box.right() - 8, box.bottom() - 8, 14, 14)};
}

// Applies each change to both widgets and compares every part of their hosts after it.
void expectAlikeThroughChanges(QWidget& cached, QWidget& plain, int tolerance) {
  for (const Change& change : kChanges) {
    SCOPED_TRACE(change.what);
    change.apply(cached);
    change.apply(plain);
    QApplication::processEvents();
    for (const QRegion& part : partsOf(cached.geometry()))
      EXPECT_EQ(differences(rendered(*cached.parentWidget(), part), rendered(*plain.parentWidget(), part), tolerance),
                "")
          << part.boundingRect().x();
  }
}

}  // namespace

// Each repaint of a part shows what the style itself would draw there, through changes of
// size, state, colours and font, in two styles that draw frames in different ways.
TEST(KitFaceCache, AGroupBoxRepaintedInPartsShowsWhatTheStyleDraws) {
  for (const char* styleName : {"Fusion", "Windows"}) {
    SCOPED_TRACE(styleName);
    const std::unique_ptr<QStyle> style(QStyleFactory::create(QString::fromLatin1(styleName)));
    ASSERT_NE(style, nullptr);
    const QRect box(20, 15, 220, 130);
    auto* cached = new GroupBox;
    cached->setText(QStringLiteral("Capacitance"));
    auto* plain = new QGroupBox(QStringLiteral("Capacitance"));
    plain->setFont(cached->font());
    const auto cachedHost = hostFor(cached, box, style.get());
    const auto plainHost = hostFor(plain, box, style.get());
    QApplication::processEvents();
    rendered(*cachedHost, cached->geometry());
    cached->setText(QStringLiteral("Inductance and more"));
    plain->setTitle(QStringLiteral("Inductance and more"));
    QApplication::processEvents();
    for (const QRegion& part : partsOf(cached->geometry()))
      EXPECT_EQ(differences(rendered(*cachedHost, part), rendered(*plainHost, part), kBlendStep), "") << "retitled";
    expectAlikeThroughChanges(*cached, *plain, kBlendStep);
  }
}

TEST(KitFaceCache, TheTabPaneRepaintedInPartsShowsWhatTheStyleDraws) {
  for (const char* styleName : {"Fusion", "Windows"}) {
    SCOPED_TRACE(styleName);
    const std::unique_ptr<QStyle> style(QStyleFactory::create(QString::fromLatin1(styleName)));
    ASSERT_NE(style, nullptr);
    const QRect box(10, 10, 300, 200);
    auto* panel = new TabPanel;
    panel->setCaptions(QStringLiteral("Port\nFirmware\nOperate"));
    const auto panelHost = hostFor(panel, box, style.get());
    auto* plain = new PlainPane(*panel);
    const auto plainHost = hostFor(plain, box, style.get());
    // Only the pane is compared: the pages and the tab row are children of their own.
    for (QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->hide();
    expectAlikeThroughChanges(*panel, *plain, 0);
  }
}
