// The list box on QTableWidget: no editing, no user resizing, no vertical heading; cells are plain text items.
#include "ui/ListBox.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>

#include "ui/TextField.h"

namespace {

// A heading whose height the list decides: the view lays out its rows below the heading's size hint.
class FittedHeading : public QHeaderView {
public:
  explicit FittedHeading(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}
  // The new height is stored before updateGeometry, which makes the view ask for sizeHint again; a
  // fixed height alone would not move the rows.
  void setHeight(int height) {
    m_height = height;
    setFixedHeight(height);
    updateGeometry();
  }
  QSize sizeHint() const override {
    QSize hint = QHeaderView::sizeHint();
    // Until fitHeading has run, m_height is 0 and the ordinary hint stands.
    if (m_height > 0) hint.setHeight(m_height);
    return hint;
  }

private:
  int m_height = 0;
};

}  // namespace

ListBox::ListBox() : Control(this) {
  // Installed before the horizontalHeader() settings below, which would otherwise go to the header
  // being replaced. fitHeading casts the header back to FittedHeading, so it must stay of this
  // type.
  setHorizontalHeader(new FittedHeading(this));
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setDragEnabled(false);
  setCornerButtonEnabled(false);
  setWordWrap(false);
  setTextElideMode(Qt::ElideNone);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameShape(QFrame::NoFrame);
  verticalHeader()->hide();
  // The style's own minimum would otherwise keep low rows taller than m_rowHeight, which
  // fitHeading counts on.
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setDefaultSectionSize(m_rowHeight);
  horizontalHeader()->setMinimumSectionSize(1);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setSectionsClickable(false);
  horizontalHeader()->hide();
  connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
    // The signal also comes when just the column changes; Change is about the row.
    if (row != previous) emit Change();
  });
}

void ListBox::setColumnWidths(const QString& widths) {
  m_widths = widths;
  applyWidths();
}

void ListBox::setDefaultRowHeight(int pixels) {
  m_rowHeight = qMax(1, pixels);
  verticalHeader()->setDefaultSectionSize(m_rowHeight);
  // Rows must have exactly this height, because fitHeading reckons their total as rowCount() times
  // m_rowHeight.
  for (int row = 0; row < rowCount(); ++row) setRowHeight(row, m_rowHeight);
  fitHeading();
}

// Set this before setInitialValue: the flag decides there whether the first line becomes headings
// or row 0, and text already loaded is not split again.
void ListBox::setHasHeading(bool heading) {
  m_hasHeading = heading;
  horizontalHeader()->setVisible(heading);
  fitHeading();
}

// With a heading, "Name\tSize\na\t1\nb\t2" gives two headings and two rows. Headings can add
// columns, but cells beyond the last column are dropped. A trailing line feed makes one more,
// blank row; an empty text leaves no rows and keeps the old headings.
void ListBox::setInitialValue(const QString& content) {
  QStringList lines = content.isEmpty() ? QStringList() : content.split(QLatin1Char('\n'));
  if (m_hasHeading && !lines.isEmpty()) {
    const QStringList headings = lines.takeFirst().split(QLatin1Char('\t'));
    if (columnCount() < headings.size()) setColumnCount(static_cast<int>(headings.size()));
    setHorizontalHeaderLabels(headings);
  }
  // Old items go first, since a kept row whose new line has fewer cells would still show its
  // former text in the rest. The headings survive this call.
  clearContents();
  setRowCount(static_cast<int>(lines.size()));
  for (int row = 0; row < lines.size(); ++row) {
    const QStringList cells = lines[row].split(QLatin1Char('\t'));
    for (int column = 0; column < cells.size() && column < columnCount(); ++column) setCell(row, column, cells[column]);
  }
  // Run again with the same height because the row count has changed: new rows get the height and
  // the heading is fitted anew.
  setDefaultRowHeight(m_rowHeight);
  applyWidths();
}

QString ListBox::heading(int column) const {
  const QTableWidgetItem* item = horizontalHeaderItem(column);
  return item ? item->text() : QString();
}

QString ListBox::cell(int row, int column) const {
  const QTableWidgetItem* it = item(row, column);
  return it ? it->text() : QString();
}

void ListBox::setCell(int row, int column, const QString& text) {
  if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return;
  QTableWidgetItem* it = item(row, column);
  if (!it) {
    // Items are made on first use and then belong to the table. They take the column's alignment
    // here; later changes reach them through setColumnAlignment.
    it = new QTableWidgetItem;
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    it->setTextAlignment(alignmentOf(column));
    setItem(row, column, it);
  }
  it->setText(text);
}

// The code is kept even for a column that does not exist yet, and gaps are filled with 0: code 3
// for column 2 of an empty list stores 0, 0, 3.
void ListBox::setColumnAlignment(int column, int code) {
  if (column < 0) return;
  while (m_alignments.size() <= column) m_alignments.append(0);
  m_alignments[column] = code;
  for (int row = 0; row < rowCount(); ++row)
    if (QTableWidgetItem* it = item(row, column)) it->setTextAlignment(alignmentOf(column));
}

void ListBox::setListIndex(int row) {
  if (row < 0) {
    // The current cell and the selection are separate in Qt: listIndex reads the first, the
    // highlight shows the second, so both are cleared. A row past the end changes nothing.
    setCurrentCell(-1, -1);
    clearSelection();
  } else if (row < rowCount()) {
    setCurrentCell(row, 0);
  }
}

void ListBox::resizeEvent(QResizeEvent* event) {
  QTableWidget::resizeEvent(event);
  applyWidths();
  fitHeading();
}

// A cell's text is the user's data, not a caption: the font stays as set.
bool ListBox::captionFits(const QFont&) const { return true; }

void ListBox::afterPlacement() {
  applyWidths();
  fitHeading();
}

void ListBox::changeEvent(QEvent* event) {
  QTableWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) fitHeading();
}

void ListBox::applyWidths() {
  const QStringList widths = m_widths.split(QLatin1Char(','), Qt::SkipEmptyParts);
  int used = 0;
  for (int column = 0; column < widths.size() && column < columnCount() - 1; ++column) {
    setColumnWidth(column, widths[column].trimmed().toInt());
    // The width is read back so that the sum follows what the view holds, not what the text asked
    // for.
    used += columnWidth(column);
  }
  for (int column = static_cast<int>(widths.size()); column < columnCount() - 1; ++column) used += columnWidth(column);
  // With widths "50,60", three columns and 200 pixels inside, the last column gets 90. When the
  // others use up the space it keeps 1 pixel.
  if (columnCount() > 0) setColumnWidth(columnCount() - 1, qMax(1, contentsRect().width() - used));
}

void ListBox::fitHeading() {
  if (!m_hasHeading) return;
  // At height 120 with five rows of 20, 20 pixels are left for the heading; with six rows nothing
  // is left and the font's height plus 2 is used, so the rows no longer fit.
  const int left = height() - rowCount() * m_rowHeight;
  const int needed = QFontMetrics(font()).height() + 2;
  static_cast<FittedHeading*>(horizontalHeader())->setHeight(qMax(needed, left));
}

Qt::Alignment ListBox::alignmentOf(int column) const { return ui::fieldAlignment(columnAlignment(column)); }
