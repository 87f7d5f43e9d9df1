#pragma once

#include "driver/statustext.h"

#include <QString>
#include <QStringList>

// The status text of one entry of the printer's table of linked receipts (ecfStatusVincs),
// decoded, and the lines the pending-linked-receipt dialog shows and saves.
namespace vincstatus {

inline constexpr int kEntries = 30; // entries 0 to 29

struct VincStatus {
    QString flag;        // position 1: "N" when the entry is not pending
    QString payment;     // positions 2-3: payment type the linked receipt belongs to
    QString operation;   // positions 4-23: amount, 17 digits, a separator, 2 digits
    QString transaction; // positions 24-43
    QString coo;         // positions 44-49: the fiscal receipt
    QString pe;          // positions 50-51
    QString issuedCoo;   // positions 52-57
    // Anything but "N" counts as pending, a short answer included.
    bool isPending() const { return flag != u"N"; }
};

// Reads the fields of a normal answer; a short answer gives the parts that exist. The caller
// checks StatusText::isError() first.
VincStatus decode(const StatusText& answer);

// The header of the listing, 80 characters, and the line of one entry under it (80 characters
// for a complete answer).
QString headerLine();
QString displayLine(int entry, const VincStatus& vinc);

// What the display shows before the first reading.
QStringList initialLines();

// The export file: the title, a four-blank line, the display lines, a four-blank line.
QStringList exportLines(const QStringList& display);

} // namespace vincstatus
