// The text a layout dump shows for a control: its caption or contents; a tab panel's page captions, one a line.
#pragma once

#include <QStringList>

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
