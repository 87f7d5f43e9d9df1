/*
 * Copies library answers into owned bytes and cuts text fields from them.
 */
#include "driver/statustext.h"

#include "driver/cp1252.h"

StatusText StatusText::fromLibrary(const char* text) {
    return StatusText(text ? QByteArray(text) : QByteArray());
}

QString StatusText::field(int position, int length) const {
    if (position < 1 || length <= 0 || position > m_bytes.size())
        return {};
    // Cuts before decoding, so positions count bytes; position 7 starts at index 6.
    return cp1252::decode(m_bytes.mid(position - 1, length));
}

QString StatusText::text() const {
    return cp1252::decode(m_bytes);
}
