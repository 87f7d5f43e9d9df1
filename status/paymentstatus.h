#pragma once

#include "driver/statustext.h"

#include <QString>
#include <QStringList>

// The payment-type status text of one position (ecfStatusPayTypes), decoded.
namespace paymentstatus {

inline constexpr int kPositions = 20; // positions 0 to 19

struct PaymentStatus {
    QString active; // position 2: "S" programmed and active, "N" not
    QString linked; // position 3: "S" when a link is set for this payment type
    QString name;   // positions 4-23
    QString amount; // positions 25-44, accumulated amount
    // Only "N" marks a position not in use (it is shown greyed, its name counts as empty).
    bool isInactive() const { return active == u"N"; }
    bool isActive() const { return active == u"S"; }
};

// Reads the fields of a normal answer; a short answer gives the parts that exist. The caller
// checks StatusText::isError() first: an error answer has no fields.
PaymentStatus decode(const StatusText& answer);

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
