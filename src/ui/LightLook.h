// Windows and pages that keep the style's light look under any desktop theme: those whose design fixes a colour that reads only on a light ground.
#pragma once

#include <QPalette>

class QWidget;
class TabPanel;

namespace ui {

// The style's own light palette with every colour set, so that a desktop palette set later
// changes none of them.
QPalette lightPalette(const QWidget& widget);

// The window keeps the light look: its ground, and everything on it that takes its colours from
// the window, stay as on a light theme.
void keepLightLook(QWidget* window);

// Page `number` of the panel (counted from 1) keeps the light look: its controls, and under them
// the pane's ground as the panel draws it on a light theme.
void keepLightLook(TabPanel* panel, int number);

}  // namespace ui
