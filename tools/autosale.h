#pragma once

#include <QString>

// The generated items of the automatic fiscal sale: item n (0 to 18) is sold at tax index n.
namespace autosale {

constexpr int ItemCount = 19;

// "1234567890123", or with distinct codes n zero-filled to 13 digits.
QString productCode(int item, bool distinctCodes);
// "10" cents, or with distinct prices n + 2.
QString unitPrice(int item, bool distinctPrices);
// "5" cents, or with distinct prices n + 1.
QString discountValue(int item, bool distinctPrices);

} // namespace autosale
