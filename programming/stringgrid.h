#pragma once

#include <QString>
#include <initializer_list>

class QTableWidget;

// The programming tables are grids whose first row and first column are fixed cells (aqua,
// not editable) and whose other cells the operator types into, addressed as (row, column) with
// the fixed cells counted.
namespace stringgrid {

void setUp(QTableWidget* grid, int rows, std::initializer_list<int> columnWidths, bool fixedRow);
QString cell(const QTableWidget* grid, int row, int column);
void setCell(QTableWidget* grid, int row, int column, const QString& text);
// Fixed cells: the header row and the first column.
void setFixed(QTableWidget* grid, int row, int column, const QString& text);

} // namespace stringgrid
