#include "driver/cp1252.h"

#include "common/cp1252.h"

namespace {

using cp1252::kHighControls;

// An unused byte decodes to the C1 control of the same value.
char16_t decodeByte(unsigned char byte) {
    if (byte >= 0x80 && byte <= 0x9F && kHighControls[byte - 0x80] != 0)
        return kHighControls[byte - 0x80];
    return byte;
}

char encodeChar(char16_t ch) {
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return char(ch);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == ch || (kHighControls[i] == 0 && ch == 0x80 + i))
            return char(0x80 + i);
    }
    return '?';
}

} // namespace

namespace cp1252 {

QByteArray encode(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar ch : text)
        out.append(encodeChar(ch.unicode()));
    return out;
}

QString decode(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char byte : bytes)
        out.append(QChar(decodeByte(static_cast<unsigned char>(byte))));
    return out;
}

} // namespace cp1252
