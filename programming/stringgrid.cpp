/*
 * Turns a QTableWidget into a small, fixed-size entry grid and gives access to its cells by text.
 * The set-up function sizes the table, fills it with items and marks the fixed cells; afterwards
 * callers read and write through the other functions. Writers share one helper that creates a
 * missing item, so they work on cells never filled before.
 */
#include "programming/stringgrid.h"

#include <QHeaderView>
#include <QTableWidget>

namespace stringgrid {

namespace {

// A table cell has no item until one is set. The grid takes ownership of the new item, so callers
// must not delete the pointer.
QTableWidgetItem* itemAt(QTableWidget* grid, int row, int column) {
    QTableWidgetItem* item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row, column, item);
    }
    return item;
}

} // namespace

void setUp(QTableWidget* grid, int rows, std::initializer_list<int> columnWidths, bool fixedRow) {
    // Rows and columns must exist before items are placed, since setItem needs a valid position.
    grid->setRowCount(rows);
    grid->setColumnCount(int(columnWidths.size()));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->setTabKeyNavigation(true);
    grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                          QAbstractItemView::EditKeyPressed);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    int column = 0;
    int width = 0;
    for (int columnWidth : columnWidths) {
        grid->setColumnWidth(column++, columnWidth);
        width += columnWidth;
    }
    // Every row and column in sight, as the table is small and fixed: no scrolling needed.
    constexpr int RowHeight = 22;
    grid->verticalHeader()->setDefaultSectionSize(RowHeight);
    grid->verticalHeader()->setMinimumSectionSize(RowHeight);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The frame is counted on both sides: 4 rows with a frame width of 1 give 4 * 22 + 2 = 90
    // pixels of height.
    grid->setFixedSize(width + 2 * grid->frameWidth(), rows * RowHeight + 2 * grid->frameWidth());
    for (int row = 0; row < rows; ++row) {
        for (int c = 0; c < grid->columnCount(); ++c) {
            // The first column is fixed in any case, the first row only on request. The cell's
            // present text is passed back in, so fixing it does not erase it.
            if (c == 0 || (fixedRow && row == 0))
                setFixed(grid, row, c, cell(grid, row, c));
            else
                itemAt(grid, row, c);
        }
    }
}

// Reading creates nothing: a cell without an item yields a null string, which also counts as
// empty.
QString cell(const QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

void setCell(QTableWidget* grid, int row, int column, const QString& text) {
    itemAt(grid, row, column)->setText(text);
}

void setFixed(QTableWidget* grid, int row, int column, const QString& text) {
    QTableWidgetItem* item = itemAt(grid, row, column);
    item->setText(text);
    // Enabled alone leaves out the editable and selectable flags, so no edit trigger opens the
    // cell.
    item->setFlags(Qt::ItemIsEnabled);
    item->setBackground(QColor(0x00, 0xFF, 0xFF));
}

} // namespace stringgrid
