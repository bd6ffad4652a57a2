// The text a layout dump shows for a control: its caption or contents; a tab panel's page captions, one a line. And the room a caption needs beside its text.
#pragma once

#include <QStringList>
#include <QStyle>
#include <QWidget>

#include "ui/FormKit.h"

inline QString textOf(Control* control) {
  if (auto* c = dynamic_cast<Label*>(control)) return c->text();
  if (auto* c = dynamic_cast<PushButton*>(control)) return c->text();
  if (auto* c = dynamic_cast<CheckBox*>(control)) return c->text();
  if (auto* c = dynamic_cast<RadioButton*>(control)) return c->text();
  if (auto* c = dynamic_cast<TextField*>(control)) return c->text();
  if (auto* c = dynamic_cast<TextArea*>(control)) return c->text();
  if (auto* c = dynamic_cast<GroupBox*>(control)) return c->text();
  if (auto* c = dynamic_cast<PopupMenu*>(control)) return c->text();
  if (auto* c = dynamic_cast<TabPanel*>(control)) {
    QStringList captions;
    for (int page = 1; page <= c->pageCount(); ++page) captions << c->caption(page);
    return captions.join(QLatin1Char('\n'));
  }
  return {};
}

// What a control draws beside its caption on the same line, in pixels: a push button's margins,
// a box's or a radio's indicator and the space after it, a group box's frame.
inline int captionChrome(Control* control, QWidget* widget) {
  QStyle* style = widget->style();
  if (dynamic_cast<PushButton*>(control)) return 8;
  if (dynamic_cast<CheckBox*>(control))
    return style->pixelMetric(QStyle::PM_IndicatorWidth) + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
  if (dynamic_cast<RadioButton*>(control))
    return style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
           style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
  if (dynamic_cast<GroupBox*>(control)) return 2;
  return 0;
}
