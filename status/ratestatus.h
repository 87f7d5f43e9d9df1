#pragma once

#include "driver/statustext.h"

#include <QString>
#include <QStringList>

// The tax-rate status text of one position (ecfStatusAliquotas), decoded.
namespace ratestatus {

inline constexpr int kPositions = 16; // positions 0 to 15

// The rate field of a free position: two blanks, a comma, two blanks.
QString freeRate();

struct RateStatus {
    QString nature; // position 2: "T" ICMS, "S" ISSQN
    QString rate;   // positions 3-7, "17,00"; freeRate() when the position is free
    QString amount; // positions 8-23, accumulated sales under this rate
    QString tax;    // positions 24-37, tax under this rate
    bool isFree() const { return rate == freeRate(); }
};

// Reads the fields of a normal answer; a short answer gives the parts that exist. The caller
// checks StatusText::isError() first: an error answer has no fields.
RateStatus decode(const StatusText& answer);

// The display line of position p, 52 characters for a complete answer:
// "3)   T      17,00%  <amount 16>  <tax 14>".
QString line(int position, const RateStatus& rate);

// The legend, a blank line and the column header shown above the position lines.
QStringList headerLines();

// The instructions the display shows before the first reading.
QStringList initialLines();

// The export file: the title, a four-blank line, the display lines, a four-blank line.
QString exportTitle();
QStringList exportLines(const QStringList& display);

} // namespace ratestatus
