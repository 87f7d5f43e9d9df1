#pragma once

#include "driver/statustext.h"

#include <QString>
#include <QStringList>

// The non-fiscal document status text of one position (ecfStatusDocsNFs), decoded.
namespace nfstatus {

inline constexpr int kPositions = 20; // positions 0 to 19

struct NfStatus {
    QString active;          // position 2: "S" programmed, "N" free
    QString title;           // positions 3-22
    QString discount;        // position 23: allows discounts, "S"/"N"
    QString surcharge;       // position 24: allows surcharges
    QString cancellation;    // position 25: allows cancellation
    QString paymentRequired; // position 26: a payment is required
    QString linked;          // position 27: "S" when the type is a linked receipt
    QString linkKind;        // positions 28-29: payment position "00"-"19", or "99" fiscal receipt
    QString count;           // positions 30-35: receipts of this type
    QString cancelCount;     // positions 36-41: cancellations
    QString sales;           // positions 42-59: totalizer of non-fiscal sales
    QString surcharges;      // positions 60-77
    QString discounts;       // positions 78-95
    QString cancellations;   // positions 96-113
    // Only "N" marks a free position (both of its lines are shown greyed).
    bool isFree() const { return active == u"N"; }
};

// Reads the fields of a normal answer; a short answer gives the parts that exist. The caller
// checks StatusText::isError() first: an error answer has no fields.
NfStatus decode(const StatusText& answer);

// The number column of both tables, five characters: "3)   " and "12)  ".
QString positionPrefix(int position);

// The line of the upper table, 70 characters for a complete answer: the prefix, the active flag,
// the title, the D A C P flags, the link, the kind of link and the two counters.
QString documentLine(int position, const NfStatus& doc);

// The line of the lower table, 80 characters for a complete answer: the prefix and the four
// totalizers, separated by a blank.
QString totalizerLine(int position, const NfStatus& doc);

// The bold header lines above each table.
QStringList documentHeaderLines();
QStringList totalizerHeaderLines();

// What the two boxes show before the first reading.
QStringList initialDocumentLines();
QStringList initialTotalizerLines();

// The export file: the title, a four-blank line, the upper table, a four-blank line,
// "TOTALIZADORES:", a four-blank line and the lower table.
QString exportTitle();
QStringList exportLines(const QStringList& documents, const QStringList& totalizers);

} // namespace nfstatus
