/*
 * Derives the texts of a generated sale from the item number alone: with distinct values item 4
 * has code 0000000000004, price 6 and discount 5.
 */
#include "tools/autosale.h"

namespace autosale {

QString productCode(int item, bool distinctCodes) {
    if (!distinctCodes)
        return QStringLiteral("1234567890123");
    return QStringLiteral("%1").arg(item, 13, 10, QChar(u'0'));
}

QString unitPrice(int item, bool distinctPrices) {
    return distinctPrices ? QString::number(item + 2) : QStringLiteral("10");
}

QString discountValue(int item, bool distinctPrices) {
    return distinctPrices ? QString::number(item + 1) : QStringLiteral("5");
}

} // namespace autosale
