#pragma once

#include "viewer/bytesource.h"
#include "viewer/lineindex.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace ostrel {

// The display lines of one log: the index of where they start, and the log's bytes to read
// the few that are needed. Offsets in characters count the lines joined by one '\n' each,
// as the text reads in the text area.
class LogDocument {
public:
    enum class Load {
        Missing,   // the log cannot be opened; the document is empty
        Unchanged, // same log, same bytes: nothing to do
        Grown,     // the log only grew: indexed from where it ended
        Full,      // indexed from the start (first load, shrunk, replaced or changed)
    };

    LogDocument();
    ~LogDocument();
    LogDocument(const LogDocument&) = delete;
    LogDocument& operator=(const LogDocument&) = delete;

    // Shows these bytes (already in memory) by the same rules.
    void setContent(QByteArray bytes);
    void clear();
    // Opens `path` again and brings the lines up to date with it.
    Load reload(const QString& path);
    // Indexes whatever the source holds, from the start. For sources of other kinds (tests).
    void load(std::unique_ptr<ByteSource> source);

    qint64 lineCount() const { return m_index.lines; }
    qint64 byteCount() const { return m_index.end; }
    int widestLine() const { return m_index.widest; }
    // Whether the last loading stopped at a read error (the lines before it are kept).
    bool readFailed() const { return m_failed; }

    // Lines first .. first+count-1 (fewer at the end), cleaned for display.
    std::vector<QByteArray> lines(qint64 first, qint64 count) const;
    QByteArray line(qint64 index) const;

    qint64 characterCount() const;
    qint64 lineCharacterStart(qint64 line) const;
    // The line holding a character offset; the '\n' after a line belongs to that line.
    qint64 lineAtCharacter(qint64 offset) const;

    // Size of the blocks read while indexing.
    static constexpr qint64 kBlockSize = qint64(1) << 20;
    // For tests: smaller blocks to put block boundaries anywhere.
    void setBlockSize(qint64 size) { m_blockSize = size; }

private:
    struct Span {
        qint64 start;
        qint64 length;
    };
    // Start and length of lines first .. first+count-1, read from the source into `bytes`
    // (span starts are offsets into `bytes`).
    std::vector<Span> readLines(qint64 first, qint64 count, QByteArray& bytes) const;
    void index(qint64 from);
    void takeFingerprint();
    bool fingerprintMatches(const ByteSource& source) const;

    std::unique_ptr<ByteSource> m_source;
    LineIndex m_index;
    bool m_failed = false;
    bool m_stale = false; // the index lost its last line: start over next time
    qint64 m_blockSize = kBlockSize;
    QByteArray m_head; // first bytes of the log, to recognise it again
    QByteArray m_tail; // last indexed bytes
};

} // namespace ostrel
