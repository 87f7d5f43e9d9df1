#pragma once

#include "driver/statustext.h"

#include <QString>

// The payment-type status text of one position (ecfStatusPayTypes), decoded. It lives beside the
// printer interface because more than one part of the program reads it: the payment-type status
// table and the payment transfer's lists.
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

} // namespace paymentstatus
