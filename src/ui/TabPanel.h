// The tab panel: a row of tabs over pages whose origin inside the panel is fixed, so page controls land at their window coordinates.
#pragma once

#include <QList>
#include <QWidget>

#include "ui/Control.h"
#include "ui/FaceCache.h"

class QTabBar;

class TabPanel : public QWidget, public Control {
  Q_OBJECT

public:
  // Where every page's (0, 0) lies inside the panel, whatever the style draws.
  static constexpr int kTabBarHeight = 26;
  static QPoint pageOrigin() { return QPoint(2, kTabBarHeight + 1); }

  TabPanel();
  const char* kindName() const override { return "TabPanel"; }
  bool isContainer() const override { return true; }

  // The tab captions, one per page, as one text separated by line feeds; makes the pages.
  void setCaptions(const QString& captions);
  QString caption(int page) const;
  int pageCount() const { return static_cast<int>(m_pages.size()); }

  // Page `number`, counted from 1 as the layout tables name them; nullptr outside 1..pageCount.
  QWidget* page(int number) const;
  bool isPage(const QWidget* widget) const;
  QSize pageSize() const;

  // The selected page counted from 0. Selecting another page, by the user or by code, raises Change.
  int value() const;
  void setValue(int value);

  QTabBar* tabBar() const { return m_bar; }

  // The first control of the page (counted from 0) that the Tab key stops at, in the window's
  // focus chain; nullptr when the page has none that is visible and enabled.
  QWidget* firstTabStop(int value) const;

signals:
  void Change();

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void afterPlacement() override;
  // The captions fit when every tab shows its whole caption within the panel's width.
  bool captionFits(const QFont& font) const override;

private:
  void layoutParts();
  void showSelectedPage();

  QTabBar* m_bar;
  QList<QWidget*> m_pages;
  FaceCache m_pane;
};
