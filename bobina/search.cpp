/*
 * Searches the roll for a byte pattern in either direction, folding the pattern once and each
 * block after it is read. Neighbouring blocks share length - 1 bytes, so a match lying across a
 * block's edge is still found whole.
 */
#include "bobina/search.h"

#include "bobina/paper.h"

#include <algorithm>
#include <memory>

namespace bobina {

namespace {
constexpr qint64 kBlock = qint64(1) << 20;

// Folds byte for byte in place, so an offset in the folded buffer is also an offset in the roll.
void fold(char* data, qint64 size) {
    for (qint64 i = 0; i < size; ++i)
        data[i] = char(foldCase(static_cast<unsigned char>(data[i])));
}
} // namespace

QByteArray foldedPattern(QByteArrayView pattern) {
    QByteArray folded = pattern.toByteArray();
    fold(folded.data(), folded.size());
    return folded;
}

qint64 findInRoll(const ostrel::ByteSource& source, qint64 size, QByteArrayView pattern,
                  qint64 from, bool forward, const std::atomic<bool>* cancel) {
    const qint64 length = pattern.size();
    if (length == 0 || length > size)
        return -1;
    const QByteArray folded = foldedPattern(pattern);
    const auto buffer = std::make_unique_for_overwrite<char[]>(std::size_t(kBlock + length));
    if (forward) {
        for (qint64 pos = std::max<qint64>(0, from); pos + length <= size;) {
            // Checked once per block; the result is the same -1 as for no match.
            if (cancel && *cancel)
                return -1;
            const qint64 want = std::min(kBlock + length - 1, size - pos);
            const qint64 got = source.read(pos, buffer.get(), want);
            if (got < length)
                return -1;
            fold(buffer.get(), got);
            const char* begin = buffer.get();
            const char* end = begin + got;
            const char* hit = std::search(begin, end, folded.cbegin(), folded.cend());
            if (hit != end)
                return pos + (hit - begin);
            // Resumes at the first start not yet tried: with length 4 and 1000 bytes read, starts
            // 0 to 996 are done and the next is 997.
            pos += got - length + 1;
        }
        return -1;
    }
    // Backward: blocks ending at `from` (a match may start up to from-1 and run past it).
    for (qint64 stop = std::min(from, size - length + 1); stop > 0;) {
        if (cancel && *cancel)
            return -1;
        const qint64 start = std::max<qint64>(0, stop - kBlock);
        // Reads length - 1 bytes beyond `stop`, for a match starting at stop - 1: with stop 50 and
        // length 4, bytes 0 to 52.
        const qint64 want = std::min(stop - start + length - 1, size - start);
        const qint64 got = source.read(start, buffer.get(), want);
        if (got < length)
            return -1;
        fold(buffer.get(), got);
        // The last match starting before `stop`.
        const char* begin = buffer.get();
        const char* limit = begin + std::min(got, stop - start + length - 1);
        const char* hit = std::find_end(begin, limit, folded.cbegin(), folded.cend());
        // std::find_end returns `limit` when nothing matches.
        if (hit != limit)
            return start + (hit - begin);
        stop = start;
    }
    return -1;
}

} // namespace bobina
