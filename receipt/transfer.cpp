/*
 * Builds the texts of the payment transfer: list entries and the line printed afterwards.
 */
#include "receipt/transfer.h"

#include "driver/paytypestatus.h"
#include "receipt/paymentlines.h"

namespace transfer {

// Entries are added in position order, so that a list index can be used directly as a payment
// position.
QStringList initialEntries() {
    QStringList entries;
    for (int position = 0; position < paymentstatus::kPositions; ++position)
        entries << paymentlines::position(position);
    return entries;
}

QString entry(int position, const paymentstatus::PaymentStatus& payment) {
    const QString number = paymentlines::position(position);
    return payment.isInactive() ? number + QStringLiteral(" ...") : number + u' ' + payment.name;
}

QString confirmationLine() {
    return QStringLiteral("Transferencia realizada pelo CALVORA3");
}

} // namespace transfer
