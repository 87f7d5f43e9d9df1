#pragma once

#include <QByteArray>

// Status answers as the printer builds them: amounts to the right of their field, names to the
// left.
namespace statustexts {

inline QByteArray right(const QByteArray& text, int width) {
    return text.rightJustified(width, ' ');
}
inline QByteArray left(const QByteArray& text, int width) {
    return text.leftJustified(width, ' ');
}

// Tax rate: position 1 unread, nature, "17,00" or "  ,  ", amount (16), tax (14).
inline QByteArray rate(char nature, const QByteArray& percent, const QByteArray& amount,
                       const QByteArray& tax) {
    return QByteArray("1") + nature + percent + right(amount, 16) + right(tax, 14);
}
inline QByteArray freeRate() {
    return "0   ,  " + right("0,00", 16) + right("0,00", 14);
}

// Payment type: position 1 unread, active, linked, name (20), position 24 unread, amount (20).
inline QByteArray payment(char active, char linked, const QByteArray& name,
                          const QByteArray& amount) {
    return QByteArray(" ") + active + linked + left(name, 20) + " " + right(amount, 20);
}

// Non-fiscal document type: flags, title, D A C P V, kind of link, counters, four totalizers.
inline QByteArray document(char active, const QByteArray& title, const QByteArray& flags,
                           const QByteArray& kind, const QByteArray& count,
                           const QByteArray& cancelled, const QByteArray& sales,
                           const QByteArray& cancellations = "0,00") {
    return QByteArray(" ") + active + left(title, 20) + flags + kind + count + cancelled +
           right(sales, 18) + right("0,00", 18) + right("0,00", 18) + right(cancellations, 18);
}

} // namespace statustexts
