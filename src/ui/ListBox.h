// A list box: columns with fixed widths (the last takes what is left), a heading row, cells addressed by row and column, per-column alignment and one selected row.
#pragma once

#include <QTableWidget>

#include "ui/Control.h"

// The list's content is given as one text: lines separated by "\n", cells by "\t"; with a heading,
// the first line holds the column headings. The heading row gets the height the rows leave, so a
// list sized for its rows shows no scroll bar.
class ListBox : public QTableWidget, public Control {
  Q_OBJECT
  Q_PROPERTY(int ColumnCount READ columnCount WRITE setColumnCount)
  Q_PROPERTY(QString ColumnWidths READ columnWidths WRITE setColumnWidths)
  Q_PROPERTY(int DefaultRowHeight READ defaultRowHeight WRITE setDefaultRowHeight)
  Q_PROPERTY(bool HasHeading READ hasHeading WRITE setHasHeading)
  Q_PROPERTY(bool GridLines READ gridLines WRITE setGridLines)

public:
  ListBox();
  const char* kindName() const override { return "ListBox"; }

  // Widths in pixels, comma-separated, from column 0; the last column always takes the rest of
  // the list's width, whatever the text gives it.
  QString columnWidths() const { return m_widths; }
  void setColumnWidths(const QString& widths);
  int defaultRowHeight() const { return m_rowHeight; }
  void setDefaultRowHeight(int pixels);
  bool hasHeading() const { return m_hasHeading; }
  void setHasHeading(bool heading);
  bool gridLines() const { return showGrid(); }
  void setGridLines(bool on) { setShowGrid(on); }

  // Replaces the whole content (and the headings, with a heading row) by the text.
  void setInitialValue(const QString& content);
  QString heading(int column) const;

  // Cells of rows and columns counted from 0; outside the list a cell reads empty and takes nothing.
  int listCount() const { return rowCount(); }
  QString cell(int row, int column) const;
  void setCell(int row, int column, const QString& text);

  // Alignment codes: 0 default (left), 1 left, 2 centre, 3 right.
  int columnAlignment(int column) const { return m_alignments.value(column, 0); }
  void setColumnAlignment(int column, int code);

  // The selected row, -1 for none.
  int listIndex() const { return currentRow(); }
  void setListIndex(int row);

signals:
  void Change();

protected:
  bool captionFits(const QFont& font) const override;
  void afterPlacement() override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void applyWidths();
  void fitHeading();
  Qt::Alignment alignmentOf(int column) const;

  QString m_widths;
  int m_rowHeight = 20;
  bool m_hasHeading = false;
  QList<int> m_alignments;
};
