/*
 * Converts between QString and Windows-1252 bytes, one byte per QChar, through the shared table
 * functions.
 */
#include "driver/cp1252.h"

#include "common/cp1252.h"

namespace cp1252 {

QByteArray encode(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const int byte = cp1252::fromUnicode(ch.unicode()); // '?' for what the page lacks
        out.append(byte >= 0 ? char(byte) : '?');
    }
    return out;
}

QString decode(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    // A plain char may be signed, so without the cast bytes from 0x80 up could turn negative.
    for (char byte : bytes)
        out.append(QChar(cp1252::toUnicode(static_cast<unsigned char>(byte))));
    return out;
}

} // namespace cp1252
