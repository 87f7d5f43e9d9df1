#pragma once

#include "viewer/bytesource.h"
#include "viewer/lineindex.h"

#include <QByteArray>
#include <QString>

class QObject;

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace ostrel {

// The display lines of one log: the index of where they start, and the log's bytes to read
// the few that are needed. Offsets in characters count the lines joined by one '\n' each,
// as the text reads in the text area.
//
// A large log is shown before it is indexed: its end is read backwards first, far enough for a
// few screens of whole lines, and the rest is indexed in a worker thread. Until indexing ends
// the lines are those indexed so far followed by the lines of the end (the part in between is
// left out), so the line count grows as indexing goes on and the last lines are right at once.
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

    qint64 lineCount() const;
    // Lines before this one are indexed; from it on, the lines of the end of the log (equal to
    // lineCount() once indexing has ended).
    qint64 indexedLineCount() const;
    qint64 byteCount() const;
    int widestLine() const;
    // Whether the last loading stopped at a read error (the lines before it are kept).
    bool readFailed() const;
    // Whether indexing is still under way.
    bool indexing() const;

    // Lines first .. first+count-1 (fewer at the end), cleaned for display.
    std::vector<QByteArray> lines(qint64 first, qint64 count) const;
    QByteArray line(qint64 index) const;
    // The same lines as the log holds them, line breaks included, for a reader with rules of
    // its own about what each byte shows.
    std::vector<QByteArray> rawLines(qint64 first, qint64 count) const;

    // The log's bytes as loaded (nullptr before a load), to be read beside the index.
    std::shared_ptr<const ByteSource> source() const { return m_source; }

    // The byte offset just past the last line loaded: the end of the file as last read, also
    // while the middle is still being indexed (byteCount() counts only the bytes shown).
    qint64 endOffset() const;
    // Byte offset in the log where a line starts (endOffset() past the last line).
    qint64 lineOffset(qint64 line) const;
    // The line holding a byte offset of the log; -1 when that part of the log is not shown yet
    // (between the lines indexed so far and the lines of the end).
    qint64 lineAtOffset(qint64 offset) const;

    qint64 characterCount() const;
    qint64 lineCharacterStart(qint64 line) const;
    // The line holding a character offset; the '\n' after a line belongs to that line.
    qint64 lineAtCharacter(qint64 offset) const;

    // Size of the blocks read while indexing.
    static constexpr qint64 kBlockSize = qint64(1) << 20;
    // Logs (or growth) up to this size are indexed at once, larger ones in the background.
    static constexpr qint64 kBackgroundFrom = qint64(1) << 20;
    // Display lines read backwards from the end before the first screen.
    static constexpr qint64 kEndLines = 512;

    // Starts reading the end of the log at `path` in a thread of its own, to be called at the
    // program's start: the first load of that same file, unchanged, takes the end from there
    // instead of reading it while the window waits.
    static void readEndAhead(const QString& path);

    // Called after each step of indexing, from the thread that indexes; keep it short.
    void setProgressHandler(std::function<void()> handler);
    // The same, brought to `receiver`'s thread: `grew` runs there, queued, once for any number of
    // steps taken meanwhile (it reads how far indexing got when it runs).
    void relayProgressTo(QObject* receiver, std::function<void()> grew);

    // For tests: smaller blocks to put block boundaries anywhere; the size from which indexing
    // goes to the background; and, without a worker thread, indexing driven by indexStep().
    void setBlockSize(qint64 size) { m_blockSize = size; }
    void setBackgroundFrom(qint64 size) { m_backgroundFrom = size; }
    void setEndLines(qint64 lines) { m_endLines = lines; }
    void setWorkerThread(bool on) { m_workerThread = on; }
    // For tests: marks closer together, so that few lines span several.
    void setMarkBytes(qint64 bytes);
    // For tests: runs in every worker thread before each block it indexes, so that a test can
    // hold indexing back until the window is where the case needs it. Empty: nothing runs.
    static void setWorkerStepGate(std::function<void()> gate);
    // Indexes one block; returns whether indexing goes on.
    bool indexStep();
    // Waits until indexing has ended (runs it here without a worker thread).
    void finishIndexing();

private:
    struct Job;
    struct Identity {
        qint64 size = -1;
        qint64 mtimeNs = 0;
    };

    void start(qint64 from, qint64 limit);
    void stop();
    bool step(Job& job);
    void publish(Job& job, bool done);
    // Takes in what the worker indexed since the last time (on the receiver's thread, when the
    // progress is relayed: line numbers change only between that thread's events).
    void applyStaged();
    void applyStagedLocked();
    bool takeEndReadAhead(qint64 from, qint64 limit, LineIndex& end);
    void takeFingerprint();
    bool fingerprintMatches(const ByteSource& source) const;

    // The parts shown: indexed lines, then the lines of the end. Callers hold m_mutex.
    struct Part {
        const LineIndex* index;
        qint64 firstRow;  // row of its line 0
        qint64 charShift; // character offset of line 0's first byte, less the byte offset
    };
    std::vector<Part> partsLocked() const;
    std::vector<QByteArray> linesOf(qint64 first, qint64 count, bool clean) const;
    qint64 rowsLocked() const;
    qint64 characterCountLocked() const;
    // Byte offset where the part's line starts.
    qint64 lineStartLocked(const Part& part, qint64 line) const;
    qint64 endOffsetLocked() const;

    std::shared_ptr<ByteSource> m_source;
    Identity m_identity;
    QByteArray m_head; // first bytes of the log, to recognise it again
    QByteArray m_tail; // last indexed bytes

    // Shared with the worker thread.
    mutable std::mutex m_mutex;
    LineIndex m_index; // lines indexed from the start of the log
    LineIndex m_end;   // the lines of the end, while indexing; empty otherwise
    bool m_failed = false;
    bool m_stale = false; // the index lost its last line: start over next time
    std::function<void()> m_progress;
    struct Staged {
        std::vector<LineMark> marks;
        std::optional<LineCount> count;
        bool done = false;
        bool failed = false;
    };
    Staged m_staged;
    bool m_relayed = false;

    std::unique_ptr<Job> m_job;
    std::thread m_worker;
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_running{false};

    qint64 m_blockSize = kBlockSize;
    qint64 m_backgroundFrom = kBackgroundFrom;
    qint64 m_endLines = kEndLines;
    bool m_workerThread = true;
};

} // namespace ostrel
