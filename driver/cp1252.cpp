#include "driver/cp1252.h"

#include "common/cp1252.h"

namespace {

// An unused byte decodes to the C1 control of the same value.
char16_t decodeByte(unsigned char byte) {
    const char16_t ch = cp1252::toUnicode(byte);
    return ch != 0 || byte == 0 ? ch : char16_t(byte);
}

// A C1 control encodes to its unused byte; a character the code page lacks to '?'.
char encodeChar(char16_t ch) {
    const int byte = cp1252::fromUnicode(ch);
    if (byte >= 0)
        return char(byte);
    return ch >= 0x80 && ch < 0xA0 && cp1252::toUnicode(static_cast<unsigned char>(ch)) == 0
               ? char(ch)
               : '?';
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
