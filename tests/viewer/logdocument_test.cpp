/*
 * Checks how LogDocument follows a log on disk from one reload to the next. Each test writes or
 * changes the file through the fixture, calls reload and compares the Load result and the lines
 * with displayLines run over the same bytes. One document is kept across changes, since whether a
 * reload counts as Full, Grown or Unchanged depends on what it loaded before. The last part leaves
 * the disk out and loads from a source that fails at a chosen offset.
 */
#include "tests/viewer/logfiletest.h"
#include "viewer/logdocument.h"
#include "viewer/logline.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using ostrel::LogDocument;
using Load = ostrel::LogDocument::Load;

namespace {

class LogFile : public LogFileTest {
protected:
    static std::vector<QByteArray> allLines(const LogDocument& document) {
        return document.lines(0, document.lineCount());
    }
};

// One change to the log and the result the reload after it must give; `what` names the step in
// failure messages.
struct Step {
    const char* what;
    std::function<void()> change;
    Load expected;
};

// The steps share one document and one file, so their order matters: each starts from the bytes
// the step before left behind.
TEST_F(LogFile, EachActivationShowsTheSameAsAFullReload) {
    // There is no break at the end, so the first append has to lengthen a line already loaded.
    const QByteArray start =
        "2026-12-15 10:00:01 TX 1B 46 0D\nRX 06 \xE3\t\x02 ok\nlast without break";
    LogDocument document;
    document.setBlockSize(64); // block boundaries inside lines and breaks
    // Growth must also rework the last line: 198 characters and a CR are 199 bytes, and the LF
    // appended next joins them as byte 200 instead of opening a new line. A larger file is not
    // proof of growth, so the rewrite in place expects Full although it is longer than the 20
    // bytes before it.
    const std::vector<Step> steps = {
        {"first load", [&] { write(start); }, Load::Full},
        {"nothing changed", [] {}, Load::Unchanged},
        {"the last line goes on", [&] { append(" and more\nnew line\n"); }, Load::Grown},
        {"a line of exactly 199", [&] { append(QByteArray(199, 'w') + "\n"); }, Load::Grown},
        {"a long line in pieces", [&] { append(QByteArray(300, 'v')); }, Load::Grown},
        {"the long line ends", [&] { append(QByteArray(150, 'u') + "\r\n"); }, Load::Grown},
        {"a line of 198 and its CR", [&] { append(QByteArray(198, 't') + "\r"); }, Load::Grown},
        {"then its LF", [&] { append("\n"); }, Load::Grown},
        {"shrunk", [&] { write(start.left(20)); }, Load::Full},
        {"rewritten in place, larger",
         [&] { write("another log altogether, longer than the one before it\n"); }, Load::Full},
        {"replaced by another file",
         [&] {
             // The new file begins with all the old bytes, so its content alone would pass for
             // growth; Full is expected because it is another file. The old one is removed first,
             // as QFile::rename does not overwrite.
             const QString other = dir.filePath(QStringLiteral("other.txt"));
             write(content() + "same start, other file\n", other);
             ASSERT_TRUE(QFile::remove(path));
             ASSERT_TRUE(QFile::rename(other, path));
         },
         Load::Full},
        {"emptied", [&] { write(QByteArray()); }, Load::Full},
        {"grows from empty", [&] { append("first\nsecond"); }, Load::Grown},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_EQ(document.reload(path), step.expected);
        const std::vector<QByteArray> expected = ostrel::displayLines(content());
        EXPECT_EQ(allLines(document), expected);
        // A document with no past and the default block size gives the totals that the one carried
        // through the steps must reach.
        LogDocument fresh;
        ASSERT_EQ(fresh.reload(path), Load::Full);
        EXPECT_EQ(document.lineCount(), fresh.lineCount());
        EXPECT_EQ(document.characterCount(), fresh.characterCount());
        EXPECT_EQ(document.widestLine(), fresh.widestLine());
    }
}

// The driver writes CR LF: a line of 198 characters is one display line, not two.
TEST_F(LogFile, LinesOf198CharactersWithCrLfShowAsOneLineEach) {
    QByteArray log;
    for (int i = 0; i < 600; ++i)
        log += QByteArray(198, char('a' + i % 26)) + "\r\n";
    write(log);
    LogDocument document;
    document.setBlockSize(199); // a CR LF split between two blocks now and then
    ASSERT_EQ(document.reload(path), Load::Full);
    EXPECT_EQ(document.lineCount(), 600);
    // CR and LF each show as one blank, which makes 200 characters although the break counts as
    // one towards the limit.
    EXPECT_EQ(document.line(0), QByteArray(198, 'a') + "  ");
    EXPECT_EQ(document.line(599), QByteArray(198, char('a' + 599 % 26)) + "  ");
    EXPECT_EQ(document.lines(300, 300).size(), 300u);
    EXPECT_EQ(document.lineAtCharacter(document.lineCharacterStart(257)), 257);
}

TEST_F(LogFile, MissingLogOrAFolderOfThatNameEmptiesTheDocument) {
    LogDocument document;
    write("something\n");
    ASSERT_EQ(document.reload(path), Load::Full);
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(document.reload(path), Load::Missing);
    EXPECT_EQ(document.lineCount(), 0);
    EXPECT_TRUE(allLines(document).empty());
    // The folder takes the very name the fixture uses for the log, which is free only because the
    // file was removed above.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("zul_xlog.txt")));
    EXPECT_EQ(document.reload(path), Load::Missing);
}

TEST_F(LogFile, ALogCutShortUnderneathReadsShortUntilTheNextActivation) {
    QByteArray log;
    for (int i = 0; i < 5000; ++i)
        log += "line " + QByteArray::number(i) + " \xE3 with some text to make it longer\n";
    write(log);
    LogDocument document;
    ASSERT_EQ(document.reload(path), Load::Full);
    const qint64 before = document.lineCount();
    ASSERT_EQ(before, 5000);

    ASSERT_TRUE(QFile::resize(path, 100));
    // Lines past the new end are gone: fewer come back, and nothing faults.
    EXPECT_TRUE(document.lines(before - 50, 50).empty());
    // The first ten lines are 42 bytes each, so 100 bytes hold two whole lines and 16 bytes of a
    // third.
    EXPECT_EQ(document.lines(0, 10).size(), 3u);
    EXPECT_EQ(document.line(before - 1), QByteArray());
    EXPECT_GE(document.lineAtCharacter(document.characterCount() - 1), 0);

    EXPECT_EQ(document.reload(path), Load::Full);
    EXPECT_EQ(allLines(document), ostrel::displayLines(log.left(100)));
}

TEST_F(LogFile, ASingleHugeLineIsSplitEvery199Bytes) {
    QByteArray log(8 * 1024 * 1024, 'z');
    log[199 * 1000 + 5] = char(0xE9);
    write(log);
    LogDocument document;
    ASSERT_EQ(document.reload(path), Load::Full);
    // The division rounds up: 8388608 bytes make 42153 full lines and a last one of 161 bytes.
    EXPECT_EQ(document.lineCount(), (log.size() + 198) / 199);
    EXPECT_EQ(document.widestLine(), 199);
    EXPECT_EQ(document.line(0), QByteArray(199, 'z'));
    EXPECT_EQ(document.line(1000), QByteArray(5, 'z') + ' ' + QByteArray(193, 'z'));
    EXPECT_EQ(document.line(document.lineCount() - 1), QByteArray(log.size() % 199, 'z'));
}

// Gives the bytes before `failAt`, then fails as a broken disk would.
class FailingSource : public ostrel::MemorySource {
public:
    FailingSource(QByteArray bytes, qint64 failAt)
        : MemorySource(std::move(bytes)), m_failAt(failAt) {}
    // A read that crosses the failing offset is cut short, and only one that starts there or later
    // returns -1. With failAt 151, 50 bytes asked for at 150 become a request for 1.
    qint64 read(qint64 offset, char* buffer, qint64 size) const override {
        if (offset >= m_failAt)
            return -1;
        return MemorySource::read(offset, buffer, std::min(size, m_failAt - offset));
    }

private:
    qint64 m_failAt;
};

TEST(LogDocumentReadError, LoadingEndsWithTheLinesReadSoFar) {
    QByteArray log;
    for (int i = 0; i < 100; ++i)
        log += "entry " + QByteArray::number(i) + "\n";
    // The log has 890 bytes, so each offset falls inside it. 0 fails before any byte arrives; 150
    // is a block boundary and 151 just past it. A line cut by the failure is kept as far as it was
    // read: 150 bytes end with "entry 1" of entry 17.
    for (const qint64 failAt : {0, 1, 150, 151, 400}) {
        SCOPED_TRACE(failAt);
        LogDocument document;
        document.setBlockSize(50);
        document.load(std::make_unique<FailingSource>(log, failAt));
        EXPECT_TRUE(document.readFailed());
        EXPECT_EQ(document.lines(0, document.lineCount()), ostrel::displayLines(log.left(failAt)));
    }
    // The same log from a source that does not fail shows that readFailed is not simply set by
    // every load.
    LogDocument whole;
    whole.load(std::make_unique<ostrel::MemorySource>(log));
    EXPECT_FALSE(whole.readFailed());
}

} // namespace
