/*
 * Turns raw log bytes into display lines, blanking control and high bytes without changing any
 * length.
 */
#include "viewer/logline.h"

namespace ostrel {

QByteArray cleanLine(QByteArrayView bytes) {
    QByteArray text(bytes.data(), bytes.size());
    cleanBytes(text.data(), std::size_t(text.size()));
    return text;
}

std::vector<QByteArray> displayLines(QByteArrayView log) {
    std::vector<QByteArray> lines;
    std::size_t pos = 0;
    const std::size_t size = std::size_t(log.size());
    while (pos < size) {
        // At least 1 while pos < size, so the loop advances on each turn and ends.
        const std::size_t len = displayLineLength(log.data() + pos, size - pos);
        lines.push_back(cleanLine(log.sliced(qsizetype(pos), qsizetype(len))));
        pos += len;
    }
    return lines;
}

} // namespace ostrel
