#pragma once

#include <QString>
#include <QVector>
#include <cstdint>
#include <optional>

// The arithmetic of the automatic global cancellation and global payment.
namespace globalpayment {

// Item number i as the library takes it: four digits, "0001".
QString itemNumber(int item);

// A subtotal of the receipt information answer ("            1000,00") in cents; leading blanks,
// a sign and a decimal comma are accepted. Exact, so that 0,29 is 29 cents and not 28.
std::optional<int64_t> subtotalCents(const QString& field);

// One payment: the position ("00") and the amount in cents ("333").
struct Payment {
    QString position;
    QString amount;
    bool operator==(const Payment&) const = default;
};

// The subtotal split in equal shares over the active payment positions (ascending), one payment
// each; a share is truncated to whole cents and the last payment takes what the others leave, so
// that the payments add up to the subtotal (a share of nothing is left out). With change the last
// one grows by 50 cents more, so that the printer gives change.
QVector<Payment> payments(int64_t subtotalCents, const QVector<int>& activePositions,
                          bool giveChange);

} // namespace globalpayment
