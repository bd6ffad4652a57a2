// A dark desktop theme changes only what the design leaves to it: where the design fixes one colour of a pair, the other stays as on a light theme.
#include "ui/LightLook.h"

#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QWidget>

#include "ui/TabPanel.h"

namespace {

// Fills a page with the pane's light ground before its controls paint. The panel beneath draws
// the pane in the desktop's colours; the page covers all of it but the frame.
class LightPane : public QObject {
public:
  LightPane(QWidget* page, QColor ground) : QObject(page), m_ground(ground) { page->installEventFilter(this); }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      auto* page = static_cast<QWidget*>(watched);
      QPainter painter(page);
      painter.fillRect(page->rect(), m_ground);
    }
    return false;
  }

private:
  QColor m_ground;
};

// The ground the style gives a tab pane in the light palette, read from the middle of one it draws.
QColor lightPaneGround(TabPanel* panel) {
  constexpr int kSide = 40;
  QImage face(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
  face.fill(Qt::transparent);
  QStyleOptionTabWidgetFrame frame;
  frame.initFrom(panel);
  frame.palette = ui::lightPalette(*panel);
  frame.rect = face.rect();
  frame.shape = QTabBar::RoundedNorth;
  QPainter painter(&face);
  panel->style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, panel);
  painter.end();
  return face.pixelColor(kSide / 2, kSide / 2);
}

}  // namespace

QPalette ui::lightPalette(const QWidget& widget) {
  const QPalette standard = widget.style()->standardPalette();
  QPalette light;
  for (int group = 0; group < QPalette::NColorGroups; ++group)
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
      if (role == QPalette::NoRole) continue;
      const auto g = QPalette::ColorGroup(group);
      const auto r = QPalette::ColorRole(role);
      light.setBrush(g, r, standard.brush(g, r));
    }
  return light;
}

void ui::keepLightLook(QWidget* window) {
  window->setPalette(lightPalette(*window));
  window->setAutoFillBackground(true);
}

void ui::keepLightLook(TabPanel* panel, int number) {
  QWidget* page = panel->page(number);
  if (!page) return;
  page->setPalette(lightPalette(*page));
  new LightPane(page, lightPaneGround(panel));
}
