#pragma once

#include <QtGlobal>

#include <vector>

namespace ostrel {

// Where the display lines of a log start, kept compact: the start of every 256th line only.
// Any other line is found by scanning forward from the mark before it (at most 255 lines of
// at most 200 bytes, one read of about 50 KB), which is cheap for the few lines on screen.
// A log of 100 MB of ordinary lines needs about 25 KB here; even a log made only of line
// breaks needs 1/32 of a byte of index per byte of log.
struct LineIndex {
    static constexpr qint64 kStride = 256;

    std::vector<qint64> marks; // start offset of lines 0, 256, 512, ...
    qint64 lines = 0;          // number of display lines
    qint64 end = 0;            // bytes of the log covered by the lines
    qint64 lastStart = 0;      // start offset of the last line (meaningful when lines > 0)
    int widest = 0;            // longest display line, in bytes

    void clear() { *this = LineIndex(); }

    // Forgets the last line so that indexing can go on from its start: a line that ended at
    // the end of the log may go on once the log has grown. Returns where to go on from.
    qint64 reopenLastLine();
};

// Builds a LineIndex in one pass over consecutive blocks of the log, of any size.
class LineScanner {
public:
    // Goes on from `from`: 0 for a new index, or the value returned by reopenLastLine().
    explicit LineScanner(LineIndex& index, qint64 from);

    void feed(const char* data, qint64 size);
    // Closes the last line at the end of the bytes fed so far.
    void finish();

    qint64 position() const { return m_pos; }

private:
    void addSegment(qint64 start, qint64 end, bool crLf);

    LineIndex& m_index;
    qint64 m_segment; // start of the display line under way
    qint64 m_pos;     // offset of the next byte to be fed
    char m_last = 0;  // the last byte fed, for a CR LF split between two blocks
};

} // namespace ostrel
