// The Tab key on each page: the focus chain as the design orders it, a radio group taken as one stop (entered at its first button by tab order, as the toolkit does on the main window).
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

// Presses Tab from the tab row until the focus comes back to it, naming each stop.
QStringList tabStops(EditConfigV3* editor, int page) {
  TabPanel* panel = editor->EditConfigPanelV3();
  panel->setValue(page);
  QApplication::processEvents();
  panel->tabBar()->setFocus(Qt::TabFocusReason);
  QStringList stops;
  for (int presses = 0; presses < 80; ++presses) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* now = QApplication::focusWidget();
    if (now == panel->tabBar()) return stops;
    // The port's focus loss stores its valid entry, which may enable Apply below the pages.
    if (now == editor->ApplyButton()) continue;
    stops << nameOf(now);
  }
  stops << "<no way back to the tabs>";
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
      {0, {"AntennaBandButton(0)", "AntEnabled(0)", "AntEnabled(1)", "AntPreferred(0)"}},
      {1, QStringList{"AntBandButtonV3(0)"} + antennaFields + QStringList{"AntPrefMenu"}},
      {2, {}},  // the grid takes no tab stop
      {3, {"ThresholdsBandButton(0)", "RetuneThreshold", "BypassThreshold", "StopSearchThreshold", "NoMatchThreshold"}},
      {4, {"RetuneBand(0)", "RetuneBand(6)", "RetuneBand(1)", "RetuneBand(7)", "RetuneBand(2)", "RetuneBand(8)",
           "RetuneBand(3)", "RetuneBand(9)", "RetuneBand(4)", "RetuneBand(10)", "RetuneBand(5)", "RetuneBand(11)"}},
      {5, {"ATUModeSwitch(0)"}},
      {6, {"ATUSettingsPerBin(0)", "ATUSettingsPerBin(6)", "ATUSettingsPerBin(1)", "ATUSettingsPerBin(7)",
           "ATUSettingsPerBin(2)", "ATUSettingsPerBin(8)", "ATUSettingsPerBin(3)", "ATUSettingsPerBin(9)",
           "ATUSettingsPerBin(4)", "ATUSettingsPerBin(10)", "ATUSettingsPerBin(5)"}},
      {7, {"ATUXcvrKey(0)"}},
      {8, {"DHCP", "WOL", "IPField", "PortNumField", "SubNetField", "GatewayField"}},
      {9, {"PF1Text", "PF2Text"}},
      {10, {"BannerLine1", "BannerLine2"}},
  };
  for (const Chain& chain : chains)
    EXPECT_EQ(tabStops(editor, chain.page).join(' ').toStdString(), chain.stops.join(' ').toStdString())
        << "page " << chain.page + 1;
}

}  // namespace
