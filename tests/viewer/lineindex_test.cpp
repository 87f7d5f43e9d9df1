/*
 * Checks the incremental line index against a simple reference: displayLines cuts the whole log at
 * once, and the starts, marks and widest line worked out from that must match what LineScanner
 * left in a LineIndex. A pass sets markBytes, builds the scanner on the index, feeds the bytes in
 * order and calls finish; only then is the index compared. To go on after growth, reopenLastLine
 * comes first and a second scanner starts at the offset it returns. The last test runs the same
 * sample logs through LogDocument and checks its lines and character offsets.
 */
#include "viewer/lineindex.h"
#include "viewer/logdocument.h"
#include "viewer/logline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using ostrel::LineIndex;
using ostrel::LineScanner;

namespace {

// Logs with every kind of line the index must get right, and some it must survive.
std::vector<std::pair<std::string, QByteArray>> sampleLogs() {
    std::vector<std::pair<std::string, QByteArray>> logs;
    logs.emplace_back("empty", QByteArray());
    logs.emplace_back("one byte", QByteArray("x"));
    logs.emplace_back("one break", QByteArray("\n"));
    logs.emplace_back("breaks only", QByteArray(3000, '\n'));
    logs.emplace_back("no break at all", QByteArray(60000, 'q'));
    logs.emplace_back("NUL bytes", QByteArray(700, '\0'));
    // The literal is split after \x1A because a hex escape would take the d that follows as one
    // more digit.
    logs.emplace_back("lone CR and 0x1A", QByteArray("ab\rc\x1A"
                                                     "d\n\r\r\n\rx\r")
                                              .repeated(500));
    QByteArray exact;
    // Lengths run from 197 to 201 and every third line ends in CR LF; as 5 and 3 share no factor,
    // each length meets both endings. 198 bytes with CR LF stay one display line of 200 bytes,
    // while 199 with LF leave the break on a line of its own.
    for (int i = 0; i < 400; ++i)
        exact += QByteArray(197 + i % 5, char('a' + i % 26)) + (i % 3 ? "\n" : "\r\n");
    logs.emplace_back("lines around 199", exact);

    // The fixed seed gives the same log on every run, so a failure can be repeated.
    std::mt19937 random(20261215);
    QByteArray mixed;
    while (mixed.size() < 150000) {
        const int length = int(random() % 460);
        for (int i = 0; i < length; ++i) {
            const unsigned roll = random() % 100;
            mixed += roll < 3   ? '\t'
                     : roll < 5 ? char(0xE3)
                     : roll < 6 ? '\0'
                                : char(' ' + roll % 90);
        }
        // One time in ten no break follows, and the next run of bytes goes on in the same line.
        const unsigned end = random() % 10;
        mixed += end < 6 ? "\n" : end < 9 ? "\r\n" : "";
    }
    logs.emplace_back("mixed", mixed);
    return logs;
}

// Cleaning swaps bytes for blanks one for one, so the sizes of the display lines add up to byte
// offsets in the log: "abc\ndef" shows as "abc " and "def" and gives 0 and 4.
std::vector<qint64> referenceStarts(const QByteArray& log) {
    std::vector<qint64> starts;
    qint64 pos = 0;
    for (const QByteArray& line : ostrel::displayLines(log)) {
        starts.push_back(pos);
        pos += line.size();
    }
    return starts;
}

// The last block is cut to what is left before `to`. `block` must be positive, or the loop would
// not advance.
void feed(LineScanner& scanner, const QByteArray& log, qint64 from, qint64 to, qint64 block) {
    for (qint64 pos = from; pos < to; pos += block)
        scanner.feed(log.constData() + pos, std::min(block, to - pos));
}

// The marks a full pass places: on the first line at least kStride lines and markBytes bytes
// after the mark before.
std::vector<ostrel::LineMark> referenceMarks(const std::vector<qint64>& starts, qint64 markBytes) {
    std::vector<ostrel::LineMark> marks;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        // Both distances count from the last mark placed, not from a fixed grid.
        if (marks.empty() || (qint64(i) >= marks.back().line + LineIndex::kStride &&
                              starts[i] >= marks.back().offset + markBytes))
            marks.push_back({qint64(i), starts[i]});
    }
    return marks;
}

// A fatal check returns from this helper only, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
// stop as well. The reference takes markBytes from the index itself, which lets each test choose
// the spacing.
void expectIndexOf(const LineIndex& index, const QByteArray& log) {
    const std::vector<qint64> starts = referenceStarts(log);
    ASSERT_EQ(index.lines, qint64(starts.size()));
    EXPECT_EQ(index.end, log.size());
    const std::vector<ostrel::LineMark> marks = referenceMarks(starts, index.markBytes);
    ASSERT_EQ(index.marks.size(), marks.size());
    for (std::size_t k = 0; k < marks.size(); ++k) {
        ASSERT_EQ(index.marks[k].line, marks[k].line) << "mark " << k;
        ASSERT_EQ(index.marks[k].offset, marks[k].offset) << "mark " << k;
    }
    // An empty log has no last line, and back() on an empty vector is undefined.
    if (!starts.empty()) {
        EXPECT_EQ(index.lastStart, starts.back());
        qint64 widest = 0;
        // A width counts the bytes up to the next start, line break included; the last line runs
        // to the end of the log.
        for (std::size_t i = 0; i < starts.size(); ++i)
            widest =
                std::max(widest, (i + 1 < starts.size() ? starts[i + 1] : log.size()) - starts[i]);
        EXPECT_EQ(index.widest, widest);
    }
}

TEST(LineScanner, IndexesLikeTheReadingRuleWhateverTheBlockSize) {
    for (const auto& [name, log] : sampleLogs()) {
        for (const qint64 block : {1, 2, 7, 198, 199, 200, 4096, 1 << 20}) {
            SCOPED_TRACE(name + ", block " + std::to_string(block));
            LineIndex index;
            index.markBytes = block % 2 ? 300 : LineIndex::kMarkBytes; // marks close and far
            LineScanner scanner(index, 0);
            feed(scanner, log, 0, log.size(), block);
            scanner.finish();
            ASSERT_NO_FATAL_FAILURE(expectIndexOf(index, log));
        }
    }
}

TEST(LineScanner, GoingOnAfterGrowthGivesTheSameIndexAsAFullPass) {
    for (const auto& [name, log] : sampleLogs()) {
        // A sample under 37 bytes would give a step of 0 and an endless loop, hence the floor of
        // 1. The 60000 bytes without a break give a step of 1621 and 38 cuts.
        const qint64 step = std::max<qint64>(1, log.size() / 37);
        for (qint64 cut = 0; cut <= log.size(); cut += step) {
            SCOPED_TRACE(name + ", grown at " + std::to_string(cut));
            LineIndex index;
            index.markBytes = 300;
            LineScanner first(index, 0);
            feed(first, log, 0, cut, 512);
            first.finish();
            // The cut may fall inside a line or between CR and LF, so the second pass goes back to
            // the offset returned here instead of starting at the cut.
            const qint64 from = index.reopenLastLine();
            LineScanner second(index, from);
            feed(second, log, from, log.size(), 512);
            second.finish();
            ASSERT_NO_FATAL_FAILURE(expectIndexOf(index, log));
        }
    }
}

TEST(LogDocument, LinesAndCharacterOffsetsFollowTheIndex) {
    for (const auto& [name, log] : sampleLogs()) {
        SCOPED_TRACE(name);
        ostrel::LogDocument document;
        document.setBlockSize(333);
        document.setMarkBytes(700);
        document.setContent(log);
        const std::vector<QByteArray> expected = ostrel::displayLines(log);
        ASSERT_EQ(document.lineCount(), qint64(expected.size()));
        // In pieces that start anywhere relative to the marks.
        std::vector<QByteArray> shown;
        for (qint64 first = 0; first < document.lineCount(); first += 45) {
            for (QByteArray& line : document.lines(first, 45))
                shown.push_back(std::move(line));
        }
        EXPECT_EQ(shown, expected);

        QByteArray joined;
        for (std::size_t i = 0; i < expected.size(); ++i)
            joined += (i ? "\n" : "") + expected[i];
        ASSERT_EQ(document.characterCount(), joined.size());
        // Display lines hold no '\n' (it shows as a blank), so each one in the joined text is
        // the separator after a line.
        std::vector<qint64> lineOf(std::size_t(joined.size()));
        for (qint64 offset = 0, line = 0; offset < joined.size(); ++offset) {
            if (offset > 0 && joined[offset - 1] == '\n')
                ++line;
            lineOf[std::size_t(offset)] = line;
        }
        // Large samples are checked at every 61st offset. Full lines take 200 characters with
        // their separator, and 61 shares no factor with 200, so the checks still move through
        // different columns.
        const qint64 step = joined.size() < 4000 ? 1 : 61;
        for (qint64 offset = 0; offset < joined.size(); offset += step)
            ASSERT_EQ(document.lineAtCharacter(offset), lineOf[std::size_t(offset)])
                << "offset " << offset;
        for (qint64 i = 0; i < document.lineCount(); i += 17) {
            const qint64 start = document.lineCharacterStart(i);
            EXPECT_EQ(joined.mid(start, expected[std::size_t(i)].size()), expected[std::size_t(i)])
                << "line " << i;
        }
    }
}

} // namespace
