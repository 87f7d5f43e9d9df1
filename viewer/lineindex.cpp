#include "viewer/lineindex.h"

#include "viewer/logline.h"

#include <algorithm>
#include <cstring>

namespace ostrel {

qint64 LineIndex::reopenLastLine() {
    if (lines == 0) {
        end = begin;
        return begin;
    }
    --lines;
    dropMarksPastEnd();
    end = lastStart;
    // Until the scanner adds a line again, lastStart is not the start of the last line (it
    // equals end, which no line start can).
    return end;
}

void LineIndex::dropMarksPastEnd() {
    while (!marks.empty() && marks.back().line >= lines)
        marks.pop_back();
    restartMarksAfterLast();
}

void LineIndex::restartMarksAfterLast() {
    if (marks.empty()) {
        nextMarkLine = 0;
        nextMarkOffset = 0;
    } else {
        nextMarkLine = marks.back().line + kStride;
        nextMarkOffset = marks.back().offset + markBytes;
    }
}

const LineMark& LineIndex::markAtOrBefore(qint64 line) const {
    const auto after = std::upper_bound(marks.begin(), marks.end(), line,
                                        [](qint64 l, const LineMark& m) { return l < m.line; });
    return *std::prev(after);
}

void LineIndex::addLines(qint64 start, qint64 count, qint64 length) {
    if (count <= 0)
        return;
    const qint64 first = lines;
    for (;;) {
        // The first of these lines that is far enough, in lines and in bytes, from the last mark.
        const qint64 byLine = nextMarkLine - first;
        const qint64 byOffset = (nextMarkOffset - start + length - 1) / length;
        const qint64 k = std::max<qint64>({0, byLine, byOffset});
        if (k >= count)
            break;
        marks.push_back({first + k, start + k * length});
        nextMarkLine = first + k + kStride;
        nextMarkOffset = start + k * length + markBytes;
    }
    lines += count;
    lastStart = start + (count - 1) * length;
    widest = std::max(widest, int(length));
}

LineScanner::LineScanner(LineIndex& index, qint64 from)
    : m_index(index), m_segment(from), m_pos(from) {}

void LineScanner::feed(const char* data, qint64 size) {
    const char* p = data;
    const char* const stop = data + size;
    while (p < stop) {
        if (*p == '\n' && m_pos + (p - data) == m_segment) {
            // Lines that are nothing but their break, counted in bulk: a log of bare line
            // breaks has one line per byte.
            const char* q = p + 1;
            constexpr quint64 kBreaks = 0x0a0a0a0a0a0a0a0aull;
            while (stop - q >= 8) {
                quint64 word;
                std::memcpy(&word, q, sizeof word);
                if (word != kBreaks)
                    break;
                q += 8;
            }
            while (q < stop && *q == '\n')
                ++q;
            m_index.addLines(m_segment, q - p, 1);
            m_segment += q - p;
            p = q;
            continue;
        }
        const void* nl = std::memchr(p, '\n', std::size_t(stop - p));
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

// Consecutive reads of kReadLimit characters, the last one taking the rest (a CR LF pair at
// the end counts as one character).
void LineScanner::addSegment(qint64 start, qint64 end, bool crLf) {
    const qint64 length = end - start;
    const qint64 characters = crLf ? length - 1 : length;
    if (characters <= kReadLimit) { // most lines: one read
        m_index.addLines(start, 1, length);
        return;
    }
    const qint64 count = (characters + kReadLimit - 1) / kReadLimit;
    m_index.addLines(start, count - 1, kReadLimit);
    m_index.addLines(start + (count - 1) * kReadLimit, 1, end - start - (count - 1) * kReadLimit);
}

} // namespace ostrel
