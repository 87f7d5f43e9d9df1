#pragma once

#include <QString>
#include <vector>

// Where each of the 55 fields of the serial X reading sits in the printer's 744-character text,
// where the dialog shows it, and the caption beside it. The tax-rate rows have no caption of
// their own per field: they sit in a grid under column headings, one row per rate.
namespace xserial {

constexpr int TextLength = 744;
constexpr int TaxRows = 10;
constexpr int TaxRowStart = 173;
constexpr int TaxRowLength = 41;

// The three parts of the dialog: the receipt counters and totalizers in the left column, the
// non-fiscal ones in the right column, and the tax-rate grid below both.
enum class Block { Receipts, NonFiscal, TaxRates };

// The grid's columns, left to right.
enum TaxColumn { Value, Totalizer, Tax };

struct Field {
    QString name; // what the field holds; its edit is "<name>Edit", its caption "<name>Label"
    Block block;
    int row;      // row in its column, or the rate's row in the grid
    int column;   // the TaxColumn in the grid; 0 in the two columns
    int position; // 1-based
    int length;
    QString label; // caption beside the edit; empty for the tax-rate grid
};

// The fields in the order of the text: the receipt block, the ten tax-rate rows (value,
// totalizer, tax amount), then the non-fiscal block.
const std::vector<Field>& fields();

// "Alíquota 00:" to "Alíquota 09:".
QString taxRowLabel(int row);
// The name of a grid row, "taxRate00" to "taxRate09": its caption is "<name>Label".
QString taxRowName(int row);
// The headings of the grid's three columns, and their names ("<name>Label" each).
QStringList taxColumnHeadings();
QStringList taxColumnNames();

} // namespace xserial
