#pragma once

#include "status/nfstatus.h"
#include "status/vincstatus.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The automatic issue of pending linked receipts: what it keeps of each table entry, how it
// finds the non-fiscal document type of a pending receipt, and the lines it writes.
namespace autoissue {

// One entry of the pending table as the issue keeps it.
struct Pending {
    QString coo;     // positions 44-49, or "NNNNNN" when not pending
    QString amount;  // positions 4-20 and 22-23 (cents, 19 digits), or 15 letters N
    QString payment; // positions 2-3, or "NN"
    bool isPending() const { return !coo.contains(QStringLiteral("NNN")); }
};
Pending pending(const vincstatus::VincStatus& vinc);

// One entry of the non-fiscal document table: its position as two digits and the payment type
// linked to it, both "NN" for a type that is not active or not linked.
struct DocLink {
    QString position;
    QString payment;
};
DocLink docLink(int position, const nfstatus::NfStatus& doc);

// The first document type (in table order) linked to the payment type, compared as texts;
// nothing when no type is linked to it.
std::optional<QString> documentPosition(const QString& payment, const std::vector<DocLink>& links);

// Progress lines of the three steps.
QStringList searchStartLines();
QStringList stepDoneLines();
QStringList correlationStartLines();
QStringList printingStartLines();

// The two lines printed on each receipt; the first carries its number in this run, from 1.
QString receiptLine(int count);
QString makerLine();

// The line for a pending entry that no document type is linked to, so it cannot be issued.
QString skippedLine(int entry, const Pending& vinc);

// How the printing step ended, and the closing lines that say so.
struct Outcome {
    int issued = 0;  // receipts finished
    int skipped = 0; // pending entries without a linked document type
    bool interrupted = false;
};
QStringList closingLines(const Outcome& outcome);

} // namespace autoissue
