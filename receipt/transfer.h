#pragma once

#include <QString>
#include <QStringList>

namespace paymentstatus {
struct PaymentStatus;
}

// The texts of the payment transfer.
namespace transfer {

// The lists' entries before the first capture: the positions "00" to "19".
QStringList initialEntries();

// The entry of a payment position once its status has been read: "00 Dinheiro" with the name's
// 20 characters, or "05 ..." for a position that is not active. An entry's index in the list is
// its position.
QString entry(int position, const paymentstatus::PaymentStatus& payment);

// What is printed after a transfer was made.
QString confirmationLine();

} // namespace transfer
