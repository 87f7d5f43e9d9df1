#include "viewer/logdocument.h"

#include "viewer/logline.h"

#include <QMetaObject>
#include <QObject>

#include <algorithm>
#include <cstring>
#include <memory>

#include <sys/resource.h>
#include <unistd.h>

namespace ostrel {

namespace {

// How much of the start and of the end of the indexed bytes is compared to tell a log that
// only grew from one that was rewritten: a restarted log begins with a different timestamp,
// and one rewritten since it was indexed no longer ends the same way.
constexpr qint64 kFingerprintSize = 4096;

constexpr qint64 kEndBlockSize = 256 * 1024;
constexpr int kWorkerNice = 10;

struct WorkerStepGate {
    std::mutex mutex;
    std::function<void()> gate;
};

WorkerStepGate& workerStepGate() {
    static WorkerStepGate gate;
    return gate;
}

void passWorkerStepGate() {
    WorkerStepGate& shared = workerStepGate();
    std::function<void()> gate;
    {
        const std::lock_guard lock(shared.mutex);
        gate = shared.gate;
    }
    if (gate)
        gate();
}

QByteArray readRange(const ByteSource& source, qint64 offset, qint64 size) {
    QByteArray bytes(size, Qt::Uninitialized);
    const qint64 got = size > 0 ? source.read(offset, bytes.data(), size) : 0;
    bytes.truncate(got < 0 ? 0 : got);
    return bytes;
}

// How far after its mark a line can start: a mark goes on the first line that is both
// kStride lines and markBytes bytes after the one before.
qint64 markReach(const LineIndex& index) {
    return std::max(index.markBytes, LineIndex::kStride * kLongestLine);
}

// Bytes from a mark that surely hold the start of the line `skip` lines after it, and then
// `lines` whole lines more.
qint64 bytesFromMark(const LineIndex& index, qint64 skip, qint64 lines) {
    return std::min(skip * kLongestLine, markReach(index)) + lines * kLongestLine;
}

struct Span {
    qint64 start; // offset into the bytes read
    qint64 length;
};

// Start and length of lines first .. first+count-1 of `index`, read from `source` into `bytes`
// from the mark before them (span starts are offsets into `bytes`, read from `base`).
std::vector<Span> readLines(const LineIndex& index, const ByteSource& source, qint64 first,
                            qint64 count, QByteArray& bytes, qint64* base) {
    std::vector<Span> spans;
    count = std::min(count, index.lines - first);
    if (first < 0 || count <= 0 || index.marks.empty())
        return spans;
    const LineMark& mark = index.markAtOrBefore(first);
    const qint64 skip = first - mark.line;
    *base = mark.offset;
    bytes = readRange(source, mark.offset,
                      std::min(bytesFromMark(index, skip, count), index.end - mark.offset));
    const char* data = bytes.constData();
    const std::size_t size = std::size_t(bytes.size());
    std::size_t pos = 0;
    spans.reserve(std::size_t(count));
    for (qint64 i = 0; i < skip + count && pos < size; ++i) {
        const std::size_t length = displayLineLength(data + pos, size - pos);
        if (i >= skip)
            spans.push_back({qint64(pos), qint64(length)});
        pos += length;
    }
    // A log cut short since it was indexed reads short: those lines show empty.
    return spans;
}

// Reads backwards from `limit` to the start of whole lines, at least endLines display lines
// before the end or `from` (a line start), whichever comes first, and indexes them into `end`
// (whose mark spacing is set).
// A log with a 50 MB last line is read 50 MB back: its lines depend on where it starts.
bool readEndOf(const ByteSource& source, qint64 from, qint64 limit, qint64 blockSize,
               qint64 endLines, LineIndex& end) {
    struct Segment {
        qint64 start;
        qint64 end;
        bool crLf;
    };
    std::vector<Segment> segments; // last first
    qint64 lines = 0;
    qint64 segmentEnd = limit; // the segment whose start is looked for ends here
    bool segmentCr = false;    // and its break is a CR LF (if it is long enough)
    bool crPending = false;    // the byte before its break is in the block before
    qint64 start = from;
    // Blocks that stay in the processor's cache between the copy and the search.
    const qint64 block = std::clamp<qint64>(blockSize, 1, kEndBlockSize);
    const auto buffer = std::make_unique_for_overwrite<char[]>(std::size_t(block));
    auto close = [&](qint64 segmentStart) {
        const qint64 length = segmentEnd - segmentStart;
        if (length <= 0)
            return;
        const bool crLf = segmentCr && length >= 2;
        const qint64 characters = crLf ? length - 1 : length;
        segments.push_back({segmentStart, segmentEnd, crLf});
        lines += (characters + kReadLimit - 1) / kReadLimit;
    };
    for (qint64 pos = limit; pos > from && lines < endLines;) {
        const qint64 size = std::min(block, pos - from);
        const qint64 blockStart = pos - size;
        if (source.read(blockStart, buffer.get(), size) != size)
            return false;
        const char* data = buffer.get();
        if (crPending) {
            segmentCr = data[size - 1] == '\r';
            crPending = false;
        }
        for (qint64 i = size; i > 0 && lines < endLines;) {
            const void* nl = memrchr(data, '\n', std::size_t(i));
            if (!nl)
                break;
            const qint64 at = static_cast<const char*>(nl) - data;
            close(blockStart + at + 1);
            segmentEnd = blockStart + at + 1;
            if (lines >= endLines) {
                start = segmentEnd;
                break;
            }
            segmentCr = at > 0 && data[at - 1] == '\r';
            crPending = at == 0 && blockStart > from;
            i = at;
        }
        pos = blockStart;
    }
    if (lines < endLines) {
        start = from;
        close(from);
    }
    end.clear();
    end.begin = start;
    LineScanner scanner(end, start);
    for (auto it = segments.rbegin(); it != segments.rend(); ++it)
        scanner.addSegment(it->start, it->end, it->crLf);
    end.end = limit;
    return true;
}

// The end of the log read while the program starts up, for its first load.
struct EndAhead {
    ~EndAhead() {
        if (thread.joinable())
            thread.join();
    }
    std::thread thread;
    std::unique_ptr<FileSource> file;
    qint64 size = 0;
    qint64 mtimeNs = 0;
    LineIndex end;
    bool ok = false;
};

EndAhead& endAhead() {
    static EndAhead ahead;
    return ahead;
}

} // namespace

// One pass of indexing from a line start to a fixed end of the log, a block per step.
struct LogDocument::Job {
    Job(std::shared_ptr<ByteSource> from, const LineIndex& index, qint64 start, qint64 end,
        qint64 shownFrom, qint64 blockSize)
        : source(std::move(from)), work(copyWithoutMarks(index)), scanner(work, start), pos(start),
          limit(end), endStart(shownFrom),
          block(std::max<qint64>(1, std::min(blockSize, end - start))),
          buffer(std::make_unique_for_overwrite<char[]>(std::size_t(block))) {}

    static LineIndex copyWithoutMarks(const LineIndex& index) {
        LineIndex copy;
        static_cast<LineCount&>(copy) = index;
        return copy;
    }

    std::shared_ptr<ByteSource> source;
    LineIndex work; // its marks move to the document's index at every step
    LineScanner scanner;
    qint64 pos;
    qint64 limit;
    qint64 endStart; // the lines of the end start here: the index is shown only up to it
    qint64 block;
    std::unique_ptr<char[]> buffer;
    bool failed = false;
    bool relayed = false; // its steps wait in m_staged for the receiver's thread
    bool done = false;
};

LogDocument::LogDocument() = default;

LogDocument::~LogDocument() {
    stop();
}

void LogDocument::setContent(QByteArray bytes) {
    load(std::make_unique<MemorySource>(std::move(bytes)));
}

void LogDocument::setMarkBytes(qint64 bytes) {
    clear();
    m_index.markBytes = bytes;
    m_end.markBytes = bytes;
}

void LogDocument::setProgressHandler(std::function<void()> handler) {
    stop();
    m_progress = std::move(handler);
}

void LogDocument::relayProgressTo(QObject* receiver, std::function<void()> grew) {
    auto pending = std::make_shared<std::atomic<bool>>(false);
    m_relayed = true;
    setProgressHandler([this, receiver, pending, grew = std::move(grew)] {
        if (pending->exchange(true))
            return;
        QMetaObject::invokeMethod(
            receiver,
            [this, pending, grew] {
                *pending = false;
                applyStaged(); // the lines change here, between the receiver's own events
                grew();
            },
            Qt::QueuedConnection);
    });
}

void LogDocument::clear() {
    stop();
    {
        const std::lock_guard lock(m_mutex);
        m_index.clear();
        m_end.clear();
        m_failed = false;
        m_stale = false;
    }
    m_source.reset();
    m_identity = Identity();
    m_head.clear();
    m_tail.clear();
}

void LogDocument::load(std::unique_ptr<ByteSource> source) {
    clear();
    Identity identity;
    const auto* file = dynamic_cast<const FileSource*>(source.get());
    if (!file || !file->sizeAndTime(&identity.size, &identity.mtimeNs))
        identity.size = source->size();
    m_source = std::move(source);
    m_identity = identity;
    start(0, identity.size);
    takeFingerprint();
}

LogDocument::Load LogDocument::reload(const QString& path) {
    std::unique_ptr<FileSource> file = FileSource::open(path);
    if (!file) {
        clear();
        return Load::Missing;
    }
    Identity now;
    const auto* current = dynamic_cast<const FileSource*>(m_source.get());
    bool failed;
    bool stale;
    {
        const std::lock_guard lock(m_mutex);
        failed = m_failed;
        stale = m_stale;
    }
    if (current && !failed && !stale && current->sameFileAs(*file) &&
        file->sizeAndTime(&now.size, &now.mtimeNs)) {
        // Same size and time: the driver has not written since. Nothing is read.
        if (now.size == m_identity.size && now.mtimeNs == m_identity.mtimeNs)
            return Load::Unchanged;
        if (now.size >= m_identity.size && fingerprintMatches(*file)) {
            if (now.size == m_identity.size) {
                m_identity = now;
                return Load::Unchanged;
            }
            // Grown: index on from where indexing is, the lines of the new end shown at once.
            bool finished;
            {
                const std::lock_guard lock(m_mutex);
                finished = !m_job || m_job->done;
            }
            stop();
            qint64 from;
            {
                const std::lock_guard lock(m_mutex);
                // A finished index ends with a line that the growth may go on; one that was
                // stopped ends at a line break.
                from = finished ? m_index.reopenLastLine() : m_index.end;
                m_end.clear();
            }
            m_source = std::move(file);
            m_identity = now;
            start(from, now.size);
            takeFingerprint();
            return Load::Grown;
        }
    }
    load(std::move(file));
    return Load::Full;
}

void LogDocument::start(qint64 from, qint64 limit) {
    m_cancel = false;
    if (limit - from <= m_backgroundFrom) {
        // Small enough to index at once.
        Job job(m_source, m_index, from, limit, limit, m_blockSize);
        while (step(job)) {
        }
        return;
    }
    LineIndex end;
    end.markBytes = m_index.markBytes;
    if (!takeEndReadAhead(from, limit, end) &&
        !readEndOf(*m_source, from, limit, m_blockSize, m_endLines, end))
        end.clear(); // no end to show first: the index is shown as it grows
    if (from == 0 && end.lines > 0 && end.begin == from) {
        // Read back to the start (a few very long lines): the end is the whole index already,
        // and a second pass over the same bytes would only slow the first screen down.
        {
            const std::lock_guard lock(m_mutex);
            m_index = std::move(end);
            m_failed = false;
            m_stale = false;
        }
        if (m_progress)
            m_progress();
        return;
    }
    const qint64 endStart = end.lines > 0 ? end.begin : limit;
    {
        const std::lock_guard lock(m_mutex);
        m_job = std::make_unique<Job>(m_source, m_index, from, limit, endStart, m_blockSize);
        m_job->relayed = m_relayed && m_workerThread;
        m_end = std::move(end);
    }
    m_running = true;
    if (m_workerThread) {
        m_worker = std::thread([this] {
            // Behind the window's own work: the first screen must not wait for the index.
            ::setpriority(PRIO_PROCESS, pid_t(::gettid()), kWorkerNice);
            while (!m_cancel) {
                passWorkerStepGate();
                if (m_cancel || !step(*m_job))
                    break;
            }
        });
    }
}

void LogDocument::stop() {
    m_cancel = true;
    if (m_worker.joinable())
        m_worker.join();
    m_cancel = false;
    m_running = false;
    const std::lock_guard lock(m_mutex);
    applyStagedLocked(); // what a worker gave before it stopped, not yet taken by the receiver
    if (m_job && !m_job->done) {
        // Stopped half-way: keep what was shown of the index, a whole number of lines.
        m_index.dropMarksPastEnd();
    }
    m_job.reset();
    m_end.clear();
}

bool LogDocument::step(Job& job) {
    if (job.done)
        return false;
    bool done = job.pos >= job.limit;
    if (!done) {
        const qint64 got =
            job.source->read(job.pos, job.buffer.get(), std::min(job.block, job.limit - job.pos));
        if (got < 0) {
            job.failed = true;
            done = true;
        } else if (got == 0) {
            done = true; // shrunk meanwhile
        } else {
            job.scanner.feed(job.buffer.get(), got);
            job.pos += got;
            done = job.pos >= job.limit;
        }
    }
    if (done)
        job.scanner.finish();
    publish(job, done);
    return !done;
}

void LogDocument::publish(Job& job, bool done) {
    {
        const std::lock_guard lock(m_mutex);
        LineIndex& work = job.work;
        Staged& staged = m_staged;
        staged.marks.insert(staged.marks.end(), work.marks.begin(), work.marks.end());
        work.marks.clear();
        // Past the start of the lines of the end, the index shows nothing new until it is
        // complete: those lines are on screen already.
        if (done || job.scanner.lineStart() <= job.endStart) {
            staged.count = work;
            if (!done)
                staged.count->end = job.scanner.lineStart();
        }
        if (done) {
            job.done = true;
            staged.done = true;
            staged.failed = job.failed;
        }
        if (!job.relayed)
            applyStagedLocked();
    }
    if (done)
        m_running = false;
    if (m_progress)
        m_progress();
}

void LogDocument::applyStaged() {
    const std::lock_guard lock(m_mutex);
    applyStagedLocked();
}

void LogDocument::applyStagedLocked() {
    Staged& staged = m_staged;
    m_index.marks.insert(m_index.marks.end(), staged.marks.begin(), staged.marks.end());
    if (staged.count)
        static_cast<LineCount&>(m_index) = *staged.count;
    if (staged.done) {
        m_end.clear();
        m_failed = staged.failed;
        // Gone on after growth but nothing came (the log shrank in between): the index has
        // lost its last line, so the next activation must start over.
        m_stale = m_index.lines > 0 && m_index.lastStart >= m_index.end;
    }
    staged = {};
}

void LogDocument::setWorkerStepGate(std::function<void()> gate) {
    WorkerStepGate& shared = workerStepGate();
    const std::lock_guard lock(shared.mutex);
    shared.gate = std::move(gate);
}

bool LogDocument::indexStep() {
    if (m_workerThread)
        return indexing();
    return m_job && step(*m_job);
}

void LogDocument::finishIndexing() {
    if (m_worker.joinable())
        m_worker.join();
    while (!m_workerThread && m_job && step(*m_job)) {
    }
}

bool LogDocument::indexing() const {
    return m_running;
}

void LogDocument::readEndAhead(const QString& path) {
    EndAhead& ahead = endAhead();
    if (ahead.thread.joinable() || ahead.ok)
        return;
    ahead.thread = std::thread([path, &ahead] {
        std::unique_ptr<FileSource> file = FileSource::open(path);
        qint64 size = 0;
        qint64 mtimeNs = 0;
        if (!file || !file->sizeAndTime(&size, &mtimeNs) || size <= kBackgroundFrom)
            return;
        if (readEndOf(*file, 0, size, kBlockSize, kEndLines, ahead.end)) {
            ahead.file = std::move(file);
            ahead.size = size;
            ahead.mtimeNs = mtimeNs;
            ahead.ok = true;
        }
    });
}

bool LogDocument::takeEndReadAhead(qint64 from, qint64 limit, LineIndex& end) {
    EndAhead& ahead = endAhead();
    if (ahead.thread.joinable())
        ahead.thread.join();
    if (!ahead.ok)
        return false;
    const auto* file = dynamic_cast<const FileSource*>(m_source.get());
    // Only for the very file, unchanged since, and read by the same rules.
    const bool same = from == 0 && file && file->sameFileAs(*ahead.file) && ahead.size == limit &&
                      ahead.mtimeNs == m_identity.mtimeNs && m_endLines == kEndLines &&
                      m_index.markBytes == LineIndex::kMarkBytes;
    if (same)
        end = std::move(ahead.end);
    ahead.ok = false;
    ahead.file.reset();
    ahead.end.clear();
    return same;
}

void LogDocument::takeFingerprint() {
    const qint64 end = m_identity.size;
    m_head = readRange(*m_source, 0, std::min(end, kFingerprintSize));
    const qint64 tailStart = std::max<qint64>(0, end - kFingerprintSize);
    m_tail = readRange(*m_source, tailStart, end - tailStart);
}

bool LogDocument::fingerprintMatches(const ByteSource& source) const {
    const qint64 end = m_identity.size;
    const qint64 tailStart = std::max<qint64>(0, end - kFingerprintSize);
    return readRange(source, 0, m_head.size()) == m_head &&
           readRange(source, tailStart, end - tailStart) == m_tail;
}

std::vector<LogDocument::Part> LogDocument::partsLocked() const {
    std::vector<Part> parts;
    if (m_index.lines > 0)
        parts.push_back({&m_index, 0, 0});
    if (m_end.lines > 0)
        parts.push_back({&m_end, m_index.lines, m_index.end - m_end.begin});
    return parts;
}

qint64 LogDocument::rowsLocked() const {
    return m_index.lines + m_end.lines;
}

qint64 LogDocument::characterCountLocked() const {
    const qint64 rows = rowsLocked();
    if (rows == 0)
        return 0;
    const qint64 bytes = m_end.lines > 0 ? m_index.end + (m_end.end - m_end.begin) : m_index.end;
    return bytes + rows - 1;
}

qint64 LogDocument::lineCount() const {
    const std::lock_guard lock(m_mutex);
    return rowsLocked();
}

qint64 LogDocument::indexedLineCount() const {
    const std::lock_guard lock(m_mutex);
    return m_index.lines;
}

qint64 LogDocument::byteCount() const {
    const std::lock_guard lock(m_mutex);
    return m_end.lines > 0 ? m_index.end + (m_end.end - m_end.begin) : m_index.end;
}

int LogDocument::widestLine() const {
    const std::lock_guard lock(m_mutex);
    return std::max(m_index.widest, m_end.widest);
}

bool LogDocument::readFailed() const {
    const std::lock_guard lock(m_mutex);
    return m_failed;
}

std::vector<QByteArray> LogDocument::lines(qint64 first, qint64 count) const {
    return linesOf(first, count, true);
}

std::vector<QByteArray> LogDocument::rawLines(qint64 first, qint64 count) const {
    return linesOf(first, count, false);
}

std::vector<QByteArray> LogDocument::linesOf(qint64 first, qint64 count, bool clean) const {
    std::vector<QByteArray> result;
    if (first < 0) {
        count += first;
        first = 0;
    }
    const std::lock_guard lock(m_mutex);
    if (!m_source)
        return result;
    for (const Part& part : partsLocked()) {
        const qint64 from = std::max(first, part.firstRow);
        const qint64 to = std::min(first + count, part.firstRow + part.index->lines);
        if (from >= to)
            continue;
        QByteArray bytes;
        qint64 base = 0;
        const std::vector<Span> spans =
            readLines(*part.index, *m_source, from - part.firstRow, to - from, bytes, &base);
        for (const Span& span : spans) {
            const QByteArrayView text = QByteArrayView(bytes).sliced(span.start, span.length);
            result.push_back(clean ? cleanLine(text) : text.toByteArray());
        }
        if (qint64(spans.size()) < to - from)
            break; // cut short underneath
    }
    return result;
}

QByteArray LogDocument::line(qint64 index) const {
    std::vector<QByteArray> one = lines(index, 1);
    return one.empty() ? QByteArray() : std::move(one.front());
}

qint64 LogDocument::characterCount() const {
    const std::lock_guard lock(m_mutex);
    return characterCountLocked();
}

qint64 LogDocument::lineCharacterStart(qint64 row) const {
    const std::lock_guard lock(m_mutex);
    if (row <= 0)
        return 0;
    if (row >= rowsLocked())
        return characterCountLocked();
    for (const Part& part : partsLocked()) {
        const qint64 line = row - part.firstRow;
        if (line < 0 || line >= part.index->lines)
            continue;
        return lineStartLocked(part, line) + part.charShift + row;
    }
    return characterCountLocked();
}

qint64 LogDocument::lineOffset(qint64 row) const {
    const std::lock_guard lock(m_mutex);
    for (const Part& part : partsLocked()) {
        const qint64 line = row - part.firstRow;
        if (line < 0 || line >= part.index->lines)
            continue;
        return lineStartLocked(part, line);
    }
    return endOffsetLocked();
}

qint64 LogDocument::endOffset() const {
    const std::lock_guard lock(m_mutex);
    return endOffsetLocked();
}

qint64 LogDocument::endOffsetLocked() const {
    return m_end.lines > 0 ? m_end.end : m_index.end;
}

qint64 LogDocument::lineStartLocked(const Part& part, qint64 line) const {
    QByteArray bytes;
    qint64 base = part.index->markAtOrBefore(line).offset;
    const std::vector<Span> spans = readLines(*part.index, *m_source, line, 1, bytes, &base);
    return spans.empty() ? base : base + spans.front().start;
}

qint64 LogDocument::lineAtOffset(qint64 offset) const {
    const std::lock_guard lock(m_mutex);
    for (const Part& part : partsLocked()) {
        const LineIndex& index = *part.index;
        if (offset < index.begin || offset >= index.end || index.marks.empty())
            continue;
        auto shown = std::lower_bound(index.marks.begin(), index.marks.end(), index.lines,
                                      [](const LineMark& m, qint64 l) { return m.line < l; });
        auto after = std::upper_bound(index.marks.begin(), shown, offset,
                                      [](qint64 o, const LineMark& m) { return o < m.offset; });
        if (after == index.marks.begin())
            continue;
        const LineMark& mark = *std::prev(after);
        const QByteArray bytes =
            readRange(*m_source, mark.offset,
                      std::min(offset - mark.offset + kLongestLine, index.end - mark.offset));
        const std::size_t size = std::size_t(bytes.size());
        qint64 line = mark.line;
        std::size_t pos = 0;
        while (pos < size && line < index.lines) {
            const std::size_t length = displayLineLength(bytes.constData() + pos, size - pos);
            if (mark.offset + qint64(pos + length) > offset)
                break;
            pos += length;
            ++line;
        }
        return part.firstRow + std::min(line, index.lines - 1);
    }
    return -1;
}

qint64 LogDocument::lineAtCharacter(qint64 offset) const {
    const std::lock_guard lock(m_mutex);
    const qint64 rows = rowsLocked();
    if (rows == 0 || offset <= 0)
        return 0;
    if (offset >= characterCountLocked())
        return rows - 1;
    const std::vector<Part> parts = partsLocked();
    // The last part whose first character is at or before the offset.
    auto part = parts.rbegin();
    while (part + 1 != parts.rend() &&
           part->index->begin + part->charShift + part->firstRow > offset)
        ++part;
    const LineIndex& index = *part->index;
    // Line m.line starts at character m.offset + charShift + firstRow + m.line; the last mark
    // at or before the offset (among the marks of lines already shown).
    const auto charOf = [&](const LineMark& m) {
        return m.offset + part->charShift + part->firstRow + m.line;
    };
    auto shown = std::lower_bound(index.marks.begin(), index.marks.end(), index.lines,
                                  [](const LineMark& m, qint64 l) { return m.line < l; });
    auto after = std::upper_bound(index.marks.begin(), shown, offset,
                                  [&](qint64 o, const LineMark& m) { return o < charOf(m); });
    const LineMark& mark = *std::prev(after); // the part starts at or before the offset
    // The wanted line starts within markReach() of its mark.
    const QByteArray bytes =
        readRange(*m_source, mark.offset,
                  std::min(markReach(index) + 2 * kLongestLine, index.end - mark.offset));
    const std::size_t size = std::size_t(bytes.size());
    qint64 found = mark.line;
    std::size_t pos = 0;
    for (qint64 line = mark.line; pos < size && line < index.lines; ++line) {
        if (mark.offset + qint64(pos) + part->charShift + part->firstRow + line > offset)
            break;
        found = line;
        pos += displayLineLength(bytes.constData() + pos, size - pos);
    }
    return part->firstRow + found;
}

} // namespace ostrel
