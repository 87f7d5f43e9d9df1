#pragma once

#include <QString>
#include <vector>

// Where each of the 55 fields of the serial X reading sits in the printer's 744-character text,
// and the caption beside it. The tax-rate rows have no caption of their own per field: they sit
// in a grid under column headings, one row per rate.
namespace xserial {

constexpr int TextLength = 744;
constexpr int TaxRows = 10;
constexpr int TaxRowStart = 173;
constexpr int TaxRowLength = 41;

struct Field {
    int edit;     // the number of the edit that shows it (Edit1 to Edit55)
    int position; // 1-based
    int length;
    QString label; // caption beside the edit; empty for the tax-rate grid
};

// The fields in reading order: Edit1 to Edit13, the ten tax-rate rows (value, totalizer, tax
// amount), then Edit44 to Edit55.
const std::vector<Field>& fields();

// "Alíquota 00:" to "Alíquota 09:".
QString taxRowLabel(int row);
// The headings of the grid's three columns.
QStringList taxColumnHeadings();

} // namespace xserial
