#pragma once

#include <QtGlobal>

#include <cstddef>
#include <deque>

namespace ostrel {

// A line whose start is known: line number and byte offset in the log.
struct LineMark {
    qint64 line;
    qint64 offset;
};

// Where the display lines of a log start, kept compact: a mark every kStride lines at least and
// every kMarkBytes bytes at least, whichever comes later. Any other line is found by scanning
// forward from the mark before it, which never reads more than kMarkBytes plus the lines
// wanted. So the index costs at most 16 bytes per 64 KB of log (2.4 MB for 10 GB) whatever the
// lines look like, even a log made only of line breaks (10^10 lines in 10 GB).
//
// An index may also cover only the end of a log: its first line then starts at `begin`.
// Everything a LineIndex knows but its marks: what a scan hands over as it goes.
struct LineCount {
    static constexpr qint64 kMarkBytes = qint64(64) * 1024;

    qint64 begin = 0;        // start offset of line 0
    qint64 lines = 0;        // number of display lines
    qint64 end = 0;          // bytes of the log covered by the lines
    qint64 lastStart = 0;    // start offset of the last line (meaningful when lines > 0)
    int widest = 0;          // longest display line, in bytes
    qint64 nextMarkLine = 0; // the next mark goes on the first line at or after both
    qint64 nextMarkOffset = 0;
    qint64 markBytes = kMarkBytes; // bytes between marks at least (smaller in tests)
};

struct LineIndex : LineCount {
    static constexpr qint64 kStride = 256;

    std::deque<LineMark> marks; // ascending; may run past `lines` while a scan is under way

    // Empties the index, keeping its mark spacing.
    void clear() {
        const qint64 spacing = markBytes;
        *this = LineIndex();
        markBytes = spacing;
    }

    // Forgets the last line so that indexing can go on from its start: a line that ended at
    // the end of the log may go on once the log has grown. Returns where to go on from.
    qint64 reopenLastLine();
    // Drops the marks of lines past `lines` (put there by a scan that was stopped).
    void dropMarksPastEnd();
    // The last mark at or before `line`; marks must not be empty and line >= 0.
    const LineMark& markAtOrBefore(qint64 line) const;

    // `count` lines of `length` bytes each, the first starting at `start`.
    void addLines(qint64 start, qint64 count, qint64 length);

private:
    void restartMarksAfterLast();
};

// Builds a LineIndex in one pass over consecutive blocks of the log, of any size.
class LineScanner {
public:
    // Goes on from `from`: index.begin for a new index, or the value returned by
    // reopenLastLine(); `from` must be the start of a display line.
    explicit LineScanner(LineIndex& index, qint64 from);

    void feed(const char* data, qint64 size);
    // Closes the last line at the end of the bytes fed so far.
    void finish();

    // Bytes from `start` up to `end` with no line break before the last byte, ending with a
    // line break (a CR LF pair when `crLf`) unless it is the end of the log. For a caller that
    // found the breaks itself.
    void addSegment(qint64 start, qint64 end, bool crLf);

    qint64 position() const { return m_pos; }
    // Start of the line under way: every line before it is in the index, complete.
    qint64 lineStart() const { return m_segment; }

private:
    LineIndex& m_index;
    qint64 m_segment; // start of the display line under way
    qint64 m_pos;     // offset of the next byte to be fed
    char m_last = 0;  // the last byte fed, for a CR LF split between two blocks
};

} // namespace ostrel
