/*
 * Turns a printed subtotal into whole cents and splits it into payments, in integers throughout so
 * that no rounding error can creep in. The result of subtotalCents is what payments expects as its
 * first argument.
 */
#include "tools/globalpayment.h"

#include <algorithm>

namespace globalpayment {

namespace {

constexpr int64_t ChangeCents = 50;

} // namespace

QString itemNumber(int item) {
    return QStringLiteral("%1").arg(item, 4, 10, QChar(u'0'));
}

std::optional<int64_t> subtotalCents(const QString& field) {
    qsizetype i = 0;
    while (i < field.size() && field.at(i) == u' ')
        ++i;
    bool negative = false;
    if (i < field.size() && (field.at(i) == u'-' || field.at(i) == u'+'))
        negative = field.at(i++) == u'-';
    int64_t whole = 0;
    int wholeDigits = 0;
    for (; i < field.size() && field.at(i).isDigit(); ++i, ++wholeDigits) {
        whole = whole * 10 + field.at(i).digitValue();
        // The bound is tested after each digit, which keeps both the next multiplication by 10 and
        // the final one by 100 within 64 bits.
        if (whole > INT64_MAX / 1000)
            return std::nullopt;
    }
    int64_t cents = 0;
    int decimals = 0;
    if (i < field.size() && field.at(i) == u',') {
        for (++i; i < field.size() && field.at(i).isDigit(); ++i, ++decimals) {
            // Fractions of a cent are dropped, as the share is truncated to whole cents anyway.
            if (decimals < 2)
                cents = cents * 10 + field.at(i).digitValue();
        }
    }
    // The whole field must be used up, so a trailing blank or a second comma is refused; ",5"
    // passes, a lone comma does not.
    if (i != field.size() || (wholeDigits == 0 && decimals == 0))
        return std::nullopt;
    // Pads to two decimals: "0,5" leaves 5 here, which becomes 50.
    for (int d = std::min(decimals, 2); d < 2; ++d)
        cents *= 10;
    const int64_t total = whole * 100 + cents;
    return negative ? -total : total;
}

QVector<Payment> payments(int64_t subtotalCents, const QVector<int>& activePositions,
                          bool giveChange) {
    QVector<Payment> list;
    const int64_t count = activePositions.size();
    if (count == 0)
        return list;
    // 1000 cents over three positions give 333, 333 and 334, or 384 for the last one with change.
    const int64_t share = subtotalCents / count; // integer division truncates toward zero
    for (qsizetype k = 0; k < count; ++k) {
        int64_t amount = share;
        if (k == count - 1) {
            amount = subtotalCents - share * (count - 1);
            if (giveChange)
                amount += ChangeCents;
        }
        // The printer refuses a payment of nothing; below a cent a share is left to the last.
        if (amount == 0)
            continue;
        list.append({QStringLiteral("%1").arg(activePositions.at(k), 2, 10, QChar(u'0')),
                     QString::number(amount)});
    }
    return list;
}

} // namespace globalpayment
