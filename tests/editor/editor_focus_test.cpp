// The Tab key on each page: the focus chain as the design orders it, through every radio button of a group; Shift+Tab walks it back, the arrows move within a group.
#include <algorithm>

#include <QTabBar>
#include <QTest>

#include "EditorFixture.h"

namespace {

using editortest::Editor;

QString nameOf(QWidget* w) {
  auto* control = dynamic_cast<Control*>(w);
  if (!control) return w ? QStringLiteral("<%1>").arg(QString::fromLatin1(w->metaObject()->className())) : "<none>";
  return control->isArrayElement() ? QStringLiteral("%1(%2)").arg(control->name()).arg(control->index())
                                   : control->name();
}

// Presses Tab (or Shift+Tab) from the tab row until the focus comes back to it, naming each stop.
QStringList tabStops(EditConfigV3* editor, int page, Qt::Key key = Qt::Key_Tab) {
  TabPanel* panel = editor->EditConfigPanelV3();
  panel->setValue(page);
  QApplication::processEvents();
  panel->tabBar()->setFocus(Qt::TabFocusReason);
  QStringList stops;
  for (int presses = 0; presses < 80; ++presses) {
    QTest::keyClick(QApplication::focusWidget(), key);
    QWidget* now = QApplication::focusWidget();
    if (now == panel->tabBar()) return stops;
    // The port's focus loss stores its valid entry, which may enable Apply below the pages.
    if (now == editor->ApplyButton()) continue;
    // Backwards, the way to the tab row passes the command row below the pages.
    if (key == Qt::Key_Backtab && !panel->isAncestorOf(now)) continue;
    stops << nameOf(now);
  }
  stops << "<no way back to the tabs>";
  return stops;
}

// The twelve band buttons of a band group as the focus walks them: row by row, left before right.
QStringList bandButtons(const char* name) {
  QStringList stops;
  for (int index : {0, 6, 1, 7, 2, 8, 3, 9, 4, 10, 5, 11}) stops << QStringLiteral("%1(%2)").arg(name).arg(index);
  return stops;
}

TEST_F(Editor, TabFollowsEachPagesOrder) {
  editor->show();
  editor->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(editor));

  QStringList antennaFields;
  for (int antenna : {1, 2, 3, 4, 5, 6, 7}) antennaFields << QStringLiteral("AntEnabledV3(%1)").arg(antenna - 1);
  for (int antenna = 9; antenna <= 32; ++antenna) antennaFields << QStringLiteral("AntEnabledV3(%1)").arg(antenna - 1);
  antennaFields << "AntEnabledV3(7)";

  struct Chain {
    int page;
    QStringList stops;
  };
  const Chain chains[] = {
      {0, bandButtons("AntennaBandButton") +
              QStringList{"AntEnabled(0)", "AntEnabled(1)", "AntPreferred(0)", "AntPreferred(1)", "AntPreferred(2)"}},
      {1, bandButtons("AntBandButtonV3") + antennaFields + QStringList{"AntPrefMenu"}},
      {2, {}},  // the grid takes no tab stop
      {3, bandButtons("ThresholdsBandButton") +
              QStringList{"RetuneThreshold", "BypassThreshold", "StopSearchThreshold", "NoMatchThreshold"}},
      {4, {"RetuneBand(0)", "RetuneBand(6)", "RetuneBand(1)", "RetuneBand(7)", "RetuneBand(2)", "RetuneBand(8)",
           "RetuneBand(3)", "RetuneBand(9)", "RetuneBand(4)", "RetuneBand(10)", "RetuneBand(5)", "RetuneBand(11)"}},
      {5, {"ATUModeSwitch(0)", "ATUModeSwitch(1)"}},
      {6, {"ATUSettingsPerBin(0)", "ATUSettingsPerBin(6)", "ATUSettingsPerBin(1)", "ATUSettingsPerBin(7)",
           "ATUSettingsPerBin(2)", "ATUSettingsPerBin(8)", "ATUSettingsPerBin(3)", "ATUSettingsPerBin(9)",
           "ATUSettingsPerBin(4)", "ATUSettingsPerBin(10)", "ATUSettingsPerBin(5)"}},
      {7, {"ATUXcvrKey(0)", "ATUXcvrKey(1)"}},
      {8, {"DHCP", "WOL", "IPField", "PortNumField", "SubNetField", "GatewayField"}},
      {9, {"PF1Text", "PF2Text"}},
      {10, {"BannerLine1", "BannerLine2"}},
  };
  for (const Chain& chain : chains) {
    EXPECT_EQ(tabStops(editor, chain.page).join(' ').toStdString(), chain.stops.join(' ').toStdString())
        << "page " << chain.page + 1;
    QStringList back = chain.stops;
    std::reverse(back.begin(), back.end());
    EXPECT_EQ(tabStops(editor, chain.page, Qt::Key_Backtab).join(' ').toStdString(), back.join(' ').toStdString())
        << "Shift+Tab on page " << chain.page + 1;
  }
}

// After Tab has walked a group, the arrows still move the selection by place within it.
TEST_F(Editor, ArrowsMoveTheSelectionWithinAGroup) {
  editor->show();
  editor->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
  tabStops(editor, 0);
  ASSERT_TRUE(editor->AntennaBandButton(11)->value()) << "All, selected from the start";
  editor->AntennaBandButton(11)->setFocus(Qt::TabFocusReason);
  struct Step {
    Qt::Key key;
    const char* lands;
  };
  const Step steps[] = {{Qt::Key_Up, "AntennaBandButton(10)"}, {Qt::Key_Left, "AntennaBandButton(4)"},
                        {Qt::Key_Down, "AntennaBandButton(5)"}, {Qt::Key_Right, "AntennaBandButton(11)"}};
  for (const Step& step : steps) {
    QTest::keyClick(QApplication::focusWidget(), step.key);
    auto* now = qobject_cast<RadioButton*>(QApplication::focusWidget());
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(nameOf(now), step.lands);
    EXPECT_TRUE(now->value()) << step.lands;
  }
}

}  // namespace
