#include "tests/viewer/breakssource.h"
#include "tests/viewer/logfiletest.h"
#include "viewer/logdocument.h"
#include "viewer/logline.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

using ostrel::LogDocument;
using Load = ostrel::LogDocument::Load;

namespace {

// Logs of every shape indexing must get right, each large enough for many indexing steps.
std::vector<std::pair<std::string, QByteArray>> shapes() {
    std::vector<std::pair<std::string, QByteArray>> logs;
    logs.emplace_back("empty", QByteArray());
    QByteArray numbered;
    for (int i = 0; i < 400; ++i)
        numbered += "2026-12-15 10:00:" + QByteArray::number(i) + " RX\t06 15\n";
    logs.emplace_back("no final line end", numbered + "the last line goes on");
    QByteArray crLf;
    for (int i = 0; i < 300; ++i)
        crLf += QByteArray(190 + i % 12, char('a' + i % 26)) + "\r\n"; // 198 + CR LF among them
    logs.emplace_back("CR LF", crLf);
    logs.emplace_back("lone CR and 0x1A", QByteArray("ab\rc\x1A"
                                                     "d\n\r\r\n\rx\r")
                                              .repeated(700));
    logs.emplace_back("one very long line", QByteArray(30011, 'L'));
    logs.emplace_back("bare line breaks", QByteArray(9000, '\n'));
    std::mt19937 random(16);
    QByteArray mixed;
    while (mixed.size() < 40000) {
        const unsigned kind = random() % 10;
        if (kind == 0)
            mixed += QByteArray(int(random() % 900), 'w'); // long, no break yet
        else if (kind == 1)
            mixed += QByteArray(int(random() % 40), '\n');
        else
            mixed += QByteArray(int(random() % 220), char('!' + random() % 90));
        mixed += random() % 3 ? "\n" : "\r\n";
    }
    logs.emplace_back("mixed", mixed);
    return logs;
}

class BackgroundIndex : public LogFileTest {
protected:
    // Indexing by hand, in small steps, with the end read first and marks close together.
    static void driveByHand(LogDocument& document) {
        document.setWorkerThread(false);
        document.setBackgroundFrom(0);
        document.setBlockSize(97);
        document.setEndLines(30);
        document.setMarkBytes(500);
    }

    // While indexing: the lines indexed so far, then the last lines of the log, each the same as
    // in a full index; character offsets follow the lines shown.
    void expectIndexedThenEnd(const LogDocument& document, const QByteArray& log) {
        const std::vector<QByteArray> full = ostrel::displayLines(log);
        const qint64 count = document.lineCount();
        const qint64 indexed = document.indexedLineCount();
        ASSERT_LE(count, qint64(full.size()));
        ASSERT_LE(indexed, count);
        std::vector<QByteArray> expected(full.begin(), full.begin() + indexed);
        expected.insert(expected.end(), full.end() - (count - indexed), full.end());
        const std::vector<QByteArray> shown = document.lines(0, count);
        ASSERT_EQ(shown, expected);

        QByteArray joined;
        for (std::size_t i = 0; i < shown.size(); ++i)
            joined += (i ? "\n" : "") + shown[i];
        ASSERT_EQ(document.characterCount(), joined.size());
        const qint64 stride = std::max<qint64>(7, count / 300);
        for (qint64 row = 0, offset = 0; row < count; offset += shown[row].size() + 1, ++row) {
            if (row % stride != 0 && row != indexed && row + 1 != count)
                continue;
            ASSERT_EQ(document.lineCharacterStart(row), offset) << "row " << row;
            ASSERT_EQ(document.lineAtCharacter(offset), row) << "row " << row;
            if (!shown[row].isEmpty()) {
                ASSERT_EQ(document.lineAtCharacter(offset + shown[row].size() - 1), row);
            }
        }
    }
    // Byte offsets: where each line shown starts in the log, the line holding an offset (none
    // for the part of the log not shown yet), and the lines as the log holds them.
    void expectOffsets(const LogDocument& document, const QByteArray& log) {
        const std::vector<QByteArray> full = ostrel::displayLines(log);
        std::vector<qint64> starts{0};
        for (const QByteArray& line : full)
            starts.push_back(starts.back() + line.size());
        const qint64 count = document.lineCount();
        const qint64 indexed = document.indexedLineCount();
        const auto fileLine = [&](qint64 row) {
            return row < indexed ? row : qint64(full.size()) - (count - row);
        };
        const qint64 stride = std::max<qint64>(5, count / 200);
        for (qint64 row = 0; row < count; ++row) {
            if (row % stride != 0 && row != indexed && row + 1 != count && row + 1 != indexed)
                continue;
            const qint64 line = fileLine(row);
            const qint64 start = starts[std::size_t(line)];
            const qint64 end = starts[std::size_t(line) + 1];
            ASSERT_EQ(document.lineOffset(row), start) << "row " << row;
            ASSERT_EQ(document.lineAtOffset(start), row) << "row " << row;
            ASSERT_EQ(document.lineAtOffset(end - 1), row) << "row " << row;
            ASSERT_EQ(document.rawLines(row, 1),
                      std::vector<QByteArray>{log.mid(start, end - start)});
        }
        if (count > indexed && fileLine(indexed) > indexed) {
            // The bytes between the indexed lines and the lines of the end.
            ASSERT_EQ(document.lineAtOffset(starts[std::size_t(indexed)]), -1);
            ASSERT_EQ(document.lineAtOffset(starts[std::size_t(fileLine(indexed))] - 1), -1);
        }
        ASSERT_EQ(document.lineAtOffset(log.size()), -1);
    }
    // Indexing has ended with the same lines as a full index of what the log holds now.
    void expectFullIndex(const LogDocument& document) {
        const QByteArray log = content();
        EXPECT_FALSE(document.indexing());
        EXPECT_EQ(document.indexedLineCount(), document.lineCount());
        EXPECT_EQ(document.lines(0, document.lineCount()), ostrel::displayLines(log));
        LogDocument fresh;
        fresh.setBackgroundFrom(qint64(1) << 40); // all at once
        ASSERT_EQ(fresh.reload(path), Load::Full);
        EXPECT_EQ(document.lineCount(), fresh.lineCount());
        EXPECT_EQ(document.characterCount(), fresh.characterCount());
        EXPECT_EQ(document.widestLine(), fresh.widestLine());
        ASSERT_NO_FATAL_FAILURE(expectIndexedThenEnd(document, log));
    }
};

TEST_F(BackgroundIndex, ShowsTheEndAtOnceAndEndsWithTheLinesOfAFullIndex) {
    for (const auto& [name, log] : shapes()) {
        SCOPED_TRACE(name);
        write(log);
        LogDocument document;
        driveByHand(document);
        ASSERT_EQ(document.reload(path), Load::Full);
        const qint64 all = qint64(ostrel::displayLines(log).size());
        // The last lines are there before any indexing; a log read back to its start (one very
        // long line) is whole at once.
        const bool readToStart = document.indexedLineCount() == all;
        EXPECT_EQ(readToStart, !document.indexing());
        if (!readToStart) {
            EXPECT_GE(document.lineCount() - document.indexedLineCount(),
                      std::min<qint64>(30, all));
        }
        ASSERT_NO_FATAL_FAILURE(expectIndexedThenEnd(document, log));
        ASSERT_NO_FATAL_FAILURE(expectOffsets(document, log));
        qint64 lines = document.lineCount();
        int steps = 0;
        while (document.indexStep()) {
            ++steps;
            EXPECT_GE(document.lineCount(), lines);
            lines = document.lineCount();
            if (steps % 13 == 0) {
                ASSERT_NO_FATAL_FAILURE(expectIndexedThenEnd(document, log));
                ASSERT_NO_FATAL_FAILURE(expectOffsets(document, log));
            }
        }
        ASSERT_NO_FATAL_FAILURE(expectOffsets(document, log));
        if (log.size() > 5000 && !readToStart) {
            EXPECT_GT(steps, 10);
        }
        ASSERT_NO_FATAL_FAILURE(expectFullIndex(document));
    }
}

TEST_F(BackgroundIndex, ALogThatGrowsOrIsReplacedWhileIndexingEndsLikeAFullIndexOfTheNewOne) {
    struct Change {
        const char* what;
        std::function<void()> apply;
        Load expected;
    };
    const std::vector<Change> changes = {
        {"the last line goes on", [&] { append(" and on\nnext\n"); }, Load::Grown},
        {"many lines more",
         [&] {
             QByteArray more;
             for (int i = 0; i < 500; ++i)
                 more += "more " + QByteArray::number(i) + (i % 2 ? "\n" : "\r\n");
             append(more);
         },
         Load::Grown},
        {"a long line more", [&] { append(QByteArray(5000, 'z')); }, Load::Grown},
        {"bare line breaks more", [&] { append(QByteArray(3000, '\n')); }, Load::Grown},
        {"a CR, then its LF", [&] { append(QByteArray(198, 'c') + "\r"); }, Load::Grown},
        {"replaced by another file",
         [&] {
             const QString other = dir.filePath(QStringLiteral("other.txt"));
             write(content().left(3000) + "another log\n", other);
             ASSERT_TRUE(QFile::remove(path));
             ASSERT_TRUE(QFile::rename(other, path));
         },
         Load::Full},
        {"shrunk", [&] { ASSERT_TRUE(QFile::resize(path, 2500)); }, Load::Full},
        {"rewritten from the start", [&] { write("new start\n" + content()); }, Load::Full},
    };
    for (const auto& [name, log] : shapes()) {
        if (log.isEmpty())
            continue;
        for (const Change& change : changes) {
            for (const int steps : {0, 1, 6, 100000}) {
                SCOPED_TRACE(name + ", " + change.what + ", after " + std::to_string(steps) +
                             " steps");
                write(log);
                LogDocument document;
                driveByHand(document);
                ASSERT_EQ(document.reload(path), Load::Full);
                for (int i = 0; i < steps && document.indexStep(); ++i) {
                }
                ASSERT_NO_FATAL_FAILURE(change.apply());
                ASSERT_EQ(document.reload(path), change.expected);
                ASSERT_NO_FATAL_FAILURE(expectIndexedThenEnd(document, content()));
                if (std::string(change.what) == "a CR, then its LF") {
                    document.indexStep();
                    ASSERT_NO_FATAL_FAILURE(append("\n"));
                    ASSERT_EQ(document.reload(path), Load::Grown);
                }
                document.finishIndexing();
                ASSERT_NO_FATAL_FAILURE(expectFullIndex(document));
            }
        }
    }
}

// A log of a few very long lines is read back to its start for its first screen: that read is
// its whole index, so no indexing pass follows, and it grows on like any other log.
TEST_F(BackgroundIndex, ALogReadBackToItsStartNeedsNoIndexingPass) {
    const std::vector<std::pair<std::string, QByteArray>> logs = {
        {"one long line", QByteArray(5000, 'L')},
        {"a few long lines", QByteArray(2000, 'a') + "\r\n" + QByteArray(1990, 'b') + "\n" +
                                 QByteArray(1500, 'c') + "\n"},
    };
    for (const auto& [name, log] : logs) {
        SCOPED_TRACE(name);
        write(log);
        LogDocument document;
        driveByHand(document);
        document.setEndLines(100);
        ASSERT_EQ(document.reload(path), Load::Full);
        EXPECT_FALSE(document.indexing());
        EXPECT_FALSE(document.indexStep());
        EXPECT_EQ(document.indexedLineCount(), document.lineCount());
        ASSERT_NO_FATAL_FAILURE(expectFullIndex(document));

        append(QByteArray(700, 'g') + "\nmore\n");
        ASSERT_EQ(document.reload(path), Load::Grown);
        document.finishIndexing();
        ASSERT_NO_FATAL_FAILURE(expectFullIndex(document));
    }
}

// With the worker thread: wherever indexing is when the log grows, the result is the same.
TEST_F(BackgroundIndex, TheWorkerThreadEndsWithTheFullIndexAlsoWhenTheLogGrowsMeanwhile) {
    QByteArray log;
    std::mt19937 random(1612);
    while (log.size() < 1536 * 1024) {
        log += QByteArray(int(random() % 300), char('A' + random() % 26));
        log += random() % 4 ? "\r\n" : "\n";
        if (random() % 50 == 0)
            log += QByteArray(int(random() % 200), '\n');
    }
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        write(log);
        LogDocument document;
        document.setBlockSize(64 * 1024);
        ASSERT_EQ(document.reload(path), Load::Full);
        if (round > 0) {
            append(QByteArray(round * 700, 'g') + "\n" + log.left(round * 600000));
            ASSERT_EQ(document.reload(path), Load::Grown);
        }
        document.finishIndexing();
        ASSERT_NO_FATAL_FAILURE(expectFullIndex(document));
    }
    // Closed while indexing: the worker stops with it.
    for (int round = 0; round < 3; ++round) {
        LogDocument document;
        document.setBlockSize(4096);
        ASSERT_EQ(document.reload(path), Load::Full);
    }
}

// The end read while the program starts up shows the same lines as the end read at the first
// load; a log changed since is read again.
TEST_F(BackgroundIndex, TheEndReadAheadShowsTheSameLinesAsOneReadAtTheLoad) {
    const QByteArray log = shapes().back().second.repeated(40); // more than indexed at once
    ASSERT_GT(log.size(), LogDocument::kBackgroundFrom);
    write(log);
    LogDocument::readEndAhead(path);
    LogDocument document;
    document.setWorkerThread(false);
    ASSERT_EQ(document.reload(path), Load::Full);
    EXPECT_GE(document.lineCount() - document.indexedLineCount(), LogDocument::kEndLines);
    ASSERT_NO_FATAL_FAILURE(expectIndexedThenEnd(document, log));
    document.finishIndexing();
    ASSERT_NO_FATAL_FAILURE(expectFullIndex(document));

    LogDocument::readEndAhead(path);
    append("written after the end was read ahead\n");
    LogDocument later;
    later.setWorkerThread(false);
    ASSERT_EQ(later.reload(path), Load::Full);
    EXPECT_EQ(later.line(later.lineCount() - 1), "written after the end was read ahead ");
    ASSERT_NO_FATAL_FAILURE(expectIndexedThenEnd(later, content()));
}

TEST_F(BackgroundIndex, AnUnchangedLogIsNotReadAgain) {
    write("a\nb\nc\n");
    LogDocument document;
    ASSERT_EQ(document.reload(path), Load::Full);
    ASSERT_EQ(document.lineCount(), 3);
    const QByteArray name = QFile::encodeName(path);
    struct stat before;
    ASSERT_EQ(::stat(name.constData(), &before), 0);
    // Other bytes of the same size, the time put back: the log looks unchanged and nothing is
    // read, so the three lines stay.
    write("abcdef");
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, name.constData(), times, 0), 0);
    EXPECT_EQ(document.reload(path), Load::Unchanged);
    EXPECT_EQ(document.lineCount(), 3);
    // Once its time differs, its bytes are compared: another log.
    const struct timespec later[2] = {before.st_atim, {before.st_mtim.tv_sec + 5, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, name.constData(), later, 0), 0);
    EXPECT_EQ(document.reload(path), Load::Full);
    EXPECT_EQ(document.lines(0, 5), std::vector<QByteArray>{"abcdef"});
}

TEST(BackgroundIndexSize, MoreLinesThanAnIntCountsAreIndexedInLittleMemory) {
    const qint64 size = (qint64(1) << 31) + 12345;
    LogDocument document;
    document.load(std::make_unique<BreaksSource>(size));
    EXPECT_EQ(document.lineCount() - document.indexedLineCount(), LogDocument::kEndLines);
    document.finishIndexing();
    EXPECT_EQ(document.lineCount(), size);
    EXPECT_EQ(document.characterCount(), 2 * size - 1);
    EXPECT_EQ(document.lineCharacterStart(size - 1), 2 * size - 2);
    EXPECT_EQ(document.lineAtCharacter(2 * size - 4), size - 2);
    EXPECT_EQ(document.lines(size - 3, 10), std::vector<QByteArray>(3, " "));
}

} // namespace
