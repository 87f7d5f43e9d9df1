#pragma once

#include "driver/paytypestatus.h"

#include <QString>
#include <QStringList>

// The payment-type status table: its display lines and export. The decoding of the status text
// itself (PaymentStatus, decode) is in driver/paytypestatus.h.
namespace paymentstatus {

// The display line of position p, 72 characters for a complete answer:
// "5)    N         <name 20>      N        <amount 20>".
QString line(int position, const PaymentStatus& payment);

// The column header and the line of three blanks shown above the position lines.
QStringList headerLines();

// The instructions the display shows before the first reading.
QStringList initialLines();

// The export file: the title, a four-blank line, the display lines, a four-blank line.
QString exportTitle();
QStringList exportLines(const QStringList& display);

} // namespace paymentstatus
