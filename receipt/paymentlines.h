#pragma once

#include <QString>
#include <QStringList>

class StatusText;

// The argument texts of a payment and what is printed after it.
namespace paymentlines {

constexpr int Positions = 20; // payment-type positions "00" to "19"

// The entries of the payment-type list, "Posição 00" to "Posição 19".
QStringList positionEntries();

// The position text sent for a list index: two digits, "07", "12".
QString position(int index);

// The closing lines printed after an accepted payment, for the choice 0, 1 or 2, in order.
QStringList closingLines(int choice);

// The subtotal of the receipt in progress, positions 26-46 of the receipt status, blanks kept.
QString subtotal(const StatusText& receiptStatus);

} // namespace paymentlines
