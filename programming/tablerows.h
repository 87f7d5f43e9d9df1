#pragma once

#include "driver/statustext.h"

#include <QString>
#include <QStringList>

// What the programming grids read back from the printer's status answers, and what they make of
// a row before sending it.
namespace programming {

// Cells of a grid row as a status answer fills them (a free or unused position shows "-").
QStringList rateCells(const StatusText& status);    // rate "XX,XX", nature letter
QStringList payTypeCells(const StatusText& status); // the 20-character description
QStringList docTypeCells(const StatusText& status); // description, D, A, C, P, V, Vn

// A grid row on its way to the printer: skipped (nothing in it), sent with these arguments,
// refused with a message, or holding a value that is no number (the text that failed).
struct RowCheck {
    enum Kind { Skip, Send, Refuse, NotANumber } kind = Skip;
    QStringList arguments;
    QString problem;
};

// Tax-rate row: a zero rate frees the position (four blanks).
RowCheck rateRow(int position, const QString& value, const QString& nature);
// Non-fiscal type row: description, D, A, C, P, V, Vn.
RowCheck docTypeRow(int position, const QStringList& cells);

} // namespace programming
