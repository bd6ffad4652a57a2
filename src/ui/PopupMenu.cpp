// Qt selects the first row a list gains; the menu keeps the selection it had instead.
#include "ui/PopupMenu.h"

PopupMenu::PopupMenu() : Control(this) {
  connect(this, &QComboBox::currentIndexChanged, this, [this] {
    if (!m_editingRows) emit Change();
  });
}

template <class Edit>
void PopupMenu::editRows(Edit edit) {
  const int selected = currentIndex();
  m_editingRows = true;
  edit();
  // QComboBox selects row 0 when an empty menu gains a row. The index is put back to -1 while the
  // flag is still set, or the reset would raise Change.
  if (selected < 0 && currentIndex() >= 0) setCurrentIndex(-1);
  m_editingRows = false;
}

void PopupMenu::addRow(const QString& text, const QVariant& tag) {
  editRows([&] { addItem(text, tag); });
}

void PopupMenu::insertRow(int row, const QString& text, const QVariant& tag) {
  editRows([&] { insertItem(row, text, tag); });
}

void PopupMenu::removeRow(int row) {
  editRows([&] { removeItem(row); });
}

void PopupMenu::deleteAllRows() {
  editRows([&] { clear(); });
}

void PopupMenu::setListIndex(int row) {
  // Row -1 passes and clears the selection; other rows outside the menu are ignored. Choosing the
  // row already selected raises no Change.
  if (row >= -1 && row < count()) setCurrentIndex(row);
}
