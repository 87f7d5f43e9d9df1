#include "viewer/lineindex.h"

#include "viewer/logline.h"

#include <algorithm>
#include <cstring>

namespace ostrel {

qint64 LineIndex::reopenLastLine() {
    if (lines == 0) {
        end = 0;
        return 0;
    }
    --lines;
    if (lines % kStride == 0)
        marks.pop_back();
    end = lastStart;
    // Until the scanner adds a line again, lastStart is not the start of the last line (it
    // equals end, which no line start can).
    return end;
}

LineScanner::LineScanner(LineIndex& index, qint64 from)
    : m_index(index), m_segment(from), m_pos(from) {}

void LineScanner::feed(const char* data, qint64 size) {
    const char* p = data;
    const char* const stop = data + size;
    while (p < stop) {
        // A line that is nothing but its break needs no search.
        const void* nl = *p == '\n' ? p : std::memchr(p, '\n', std::size_t(stop - p));
        if (!nl)
            break;
        const char* const lf = static_cast<const char*>(nl);
        const char* after = lf + 1;
        const qint64 end = m_pos + (after - data);
        const char before = lf > data ? lf[-1] : m_last;
        addSegment(m_segment, end, end - m_segment >= 2 && before == '\r');
        m_segment = end;
        p = after;
    }
    if (size > 0)
        m_last = data[size - 1];
    m_pos += size;
}

void LineScanner::finish() {
    if (m_pos > m_segment)
        addSegment(m_segment, m_pos, false);
    m_segment = m_pos;
    m_index.end = m_pos;
}

// Bytes from `start` up to `end`, with no line break before the last byte (`crLf`: the break
// at the end is a CR LF pair, which counts as one character): consecutive reads of kReadLimit
// characters, the last one taking the rest.
void LineScanner::addSegment(qint64 start, qint64 end, bool crLf) {
    const qint64 length = end - start;
    const qint64 characters = crLf ? length - 1 : length;
    if (characters <= kReadLimit) { // most lines: one read
        if (m_index.lines % LineIndex::kStride == 0)
            m_index.marks.push_back(start);
        ++m_index.lines;
        m_index.lastStart = start;
        m_index.widest = std::max(m_index.widest, int(length));
        return;
    }
    const qint64 count = (characters + kReadLimit - 1) / kReadLimit;
    const qint64 first = m_index.lines;
    const qint64 stride = LineIndex::kStride;
    for (qint64 k = (stride - first % stride) % stride; k < count; k += stride)
        m_index.marks.push_back(start + k * kReadLimit);
    m_index.lines += count;
    m_index.lastStart = start + (count - 1) * kReadLimit;
    m_index.widest = std::max({m_index.widest, kReadLimit, int(end - m_index.lastStart)});
}

} // namespace ostrel
