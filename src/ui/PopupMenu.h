// A pop-up menu: rows with optional tags and one selected row; Change is raised when the selection changes.
#pragma once

#include <QComboBox>

#include "ui/Control.h"

class PopupMenu : public QComboBox, public Control {
  Q_OBJECT

public:
  PopupMenu();
  const char* kindName() const override { return "PopupMenu"; }

  // Editing the rows never selects one and raises no Change; only selecting does.
  void addRow(const QString& text, const QVariant& tag = {});
  void insertRow(int row, const QString& text, const QVariant& tag = {});
  void removeRow(int row);
  void deleteAllRows();
  int listCount() const { return count(); }
  QString list(int row) const { return itemText(row); }
  QVariant rowTag(int row) const { return itemData(row); }
  void setRowTag(int row, const QVariant& tag) { setItemData(row, tag); }

  // The selected row, -1 for none; selecting by code raises Change as a user's choice does.
  int listIndex() const { return currentIndex(); }
  void setListIndex(int row);
  QString text() const { return currentText(); }

signals:
  void Change();

private:
  template <class Edit>
  void editRows(Edit edit);

  bool m_editingRows = false;
};
