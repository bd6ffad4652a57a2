// Pages are plain children placed by the panel itself (no layout), so their geometry is set at once, also while hidden.
#include "ui/TabPanel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

TabPanel::TabPanel() : Control(this), m_bar(new QTabBar(this)) {
  m_bar->setDrawBase(false);
  m_bar->setExpanding(false);
  m_bar->setUsesScrollButtons(false);  // until the captions are found wider than the panel
  setFocusPolicy(Qt::NoFocus);
  setFocusProxy(m_bar);
  connect(m_bar, &QTabBar::currentChanged, this, [this] {
    showSelectedPage();
    emit Change();
  });
}

void TabPanel::setCaptions(const QString& captions) {
  const QStringList names = captions.split(QLatin1Char('\n'));
  const QSignalBlocker quiet(m_bar);
  while (m_bar->count() > 0) m_bar->removeTab(0);
  for (int i = 0; i < names.size(); ++i) {
    m_bar->addTab(names[i]);
    if (i >= m_pages.size()) m_pages.append(new QWidget(this));
  }
  while (m_pages.size() > names.size()) delete m_pages.takeLast();
  m_bar->setCurrentIndex(0);
  layoutParts();
  showSelectedPage();
}

QString TabPanel::caption(int page) const { return m_bar->tabText(page - 1); }

QWidget* TabPanel::page(int number) const {
  return number >= 1 && number <= m_pages.size() ? m_pages[number - 1] : nullptr;
}

bool TabPanel::isPage(const QWidget* widget) const {
  return std::find(m_pages.cbegin(), m_pages.cend(), widget) != m_pages.cend();
}

QSize TabPanel::pageSize() const {
  const QPoint origin = pageOrigin();
  return QSize(qMax(0, width() - 2 * origin.x()), qMax(0, height() - origin.y() - origin.x()));
}

int TabPanel::value() const { return m_bar->currentIndex(); }

void TabPanel::setValue(int value) {
  if (value >= 0 && value < m_bar->count()) m_bar->setCurrentIndex(value);
}

QWidget* TabPanel::firstTabStop(int value) const {
  QWidget* page = value >= 0 && value < m_pages.size() ? m_pages[value] : nullptr;
  if (!page) return nullptr;
  // The chain runs through the whole window; the page's part of it begins after the tab row.
  for (QWidget* w = m_bar->nextInFocusChain(); w && w != m_bar; w = w->nextInFocusChain()) {
    if (!page->isAncestorOf(w) || w->focusProxy()) continue;
    if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(page)) return w;
  }
  return nullptr;
}

// A caption that changes its font or style asks for a new geometry: the bar is laid out again.
bool TabPanel::event(QEvent* event) {
  if (event->type() == QEvent::LayoutRequest) layoutParts();
  return QWidget::event(event);
}

void TabPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionTabWidgetFrame frame;
  frame.initFrom(this);
  frame.rect = QRect(0, kTabBarHeight - 1, width(), height() - kTabBarHeight + 1);
  frame.shape = QTabBar::RoundedNorth;
  frame.tabBarRect = m_bar->geometry();
  frame.tabBarSize = m_bar->size();
  frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  // Every control repainted on a page repaints the pane beneath it.
  FaceKey key = FaceCache::keyOf(*this, frame);
  key.details = {frame.tabBarRect.x(), frame.tabBarRect.y(), frame.tabBarRect.width(), frame.tabBarRect.height(),
                 frame.tabBarSize.width(), frame.tabBarSize.height(), int(frame.shape), frame.lineWidth};
  m_pane.paint(painter, *this, key, [&](QPainter& face) {
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &face, this);
  });
}

void TabPanel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutParts();
}

void TabPanel::afterPlacement() { layoutParts(); }

bool TabPanel::captionFits(const QFont& font) const {
  // A tab's frame and padding stay as the style draws them; only its caption's width changes.
  const QFontMetrics shown(m_bar->font());
  const QFontMetrics tried(font);
  int needed = 0;
  for (int i = 0; i < m_bar->count(); ++i)
    needed += m_bar->tabRect(i).width() - shown.size(Qt::TextShowMnemonic, m_bar->tabText(i)).width() +
              tried.size(Qt::TextShowMnemonic, m_bar->tabText(i)).width();
  return needed <= width();
}

void TabPanel::layoutParts() {
  // The captions are shrunk to fit the width where they can be; where they still do not (a style
  // sheet's own font or padding, a wide system face), the bar scrolls so that every page stays
  // within reach of the mouse. Where they fit, the bar is drawn as it always was.
  const int needed = m_bar->sizeHint().width();
  m_bar->setUsesScrollButtons(needed > width());
  m_bar->setGeometry(0, 0, qMin(width(), needed), kTabBarHeight);
  const QRect pageRect(pageOrigin(), pageSize());
  for (QWidget* page : m_pages) page->setGeometry(pageRect);
}

void TabPanel::showSelectedPage() {
  const int selected = m_bar->currentIndex();
  for (int i = 0; i < m_pages.size(); ++i) m_pages[i]->setVisible(i == selected);
}
