#include "viewer/logdocument.h"

#include "viewer/logline.h"

#include <algorithm>
#include <memory>

namespace ostrel {

namespace {

// How much of the start and of the end of the indexed bytes is compared to tell a log that
// only grew from one that was rewritten: a restarted log begins with a different timestamp,
// and one rewritten since it was indexed no longer ends the same way.
constexpr qint64 kFingerprintSize = 4096;

QByteArray readRange(const ByteSource& source, qint64 offset, qint64 size) {
    QByteArray bytes(size, Qt::Uninitialized);
    const qint64 got = size > 0 ? source.read(offset, bytes.data(), size) : 0;
    bytes.truncate(got < 0 ? 0 : got);
    return bytes;
}

} // namespace

LogDocument::LogDocument() = default;
LogDocument::~LogDocument() = default;

void LogDocument::setContent(QByteArray bytes) {
    load(std::make_unique<MemorySource>(std::move(bytes)));
}

void LogDocument::clear() {
    m_source.reset();
    m_index.clear();
    m_failed = false;
    m_stale = false;
    m_head.clear();
    m_tail.clear();
}

void LogDocument::load(std::unique_ptr<ByteSource> source) {
    clear();
    m_source = std::move(source);
    index(0);
    takeFingerprint();
}

LogDocument::Load LogDocument::reload(const QString& path) {
    std::unique_ptr<FileSource> file = FileSource::open(path);
    if (!file) {
        clear();
        return Load::Missing;
    }
    const auto* current = dynamic_cast<const FileSource*>(m_source.get());
    const qint64 size = file->size();
    if (current && !m_failed && !m_stale && current->sameFileAs(*file) && size >= m_index.end &&
        fingerprintMatches(*file)) {
        if (size == m_index.end)
            return Load::Unchanged;
        m_source = std::move(file);
        index(m_index.reopenLastLine());
        takeFingerprint();
        return Load::Grown;
    }
    load(std::move(file));
    return Load::Full;
}

void LogDocument::index(qint64 from) {
    m_failed = false;
    LineScanner scanner(m_index, from);
    // Only the bytes there when loading starts: what the log gains meanwhile waits for the
    // next activation, so loading always ends.
    const qint64 limit = m_source->size();
    if (from < limit) {
        const qint64 block = std::max<qint64>(1, std::min(m_blockSize, limit - from));
        const auto buffer = std::make_unique_for_overwrite<char[]>(std::size_t(block));
        for (qint64 pos = from; pos < limit;) {
            const qint64 got = m_source->read(pos, buffer.get(), std::min(block, limit - pos));
            if (got < 0) {
                m_failed = true;
                break;
            }
            if (got == 0)
                break; // shrunk meanwhile
            scanner.feed(buffer.get(), got);
            pos += got;
        }
    }
    scanner.finish();
    // Gone on after growth but nothing came (the log shrank in between): the index has lost
    // its last line, so the next activation must start over.
    m_stale = m_index.lines > 0 && m_index.lastStart >= m_index.end;
}

void LogDocument::takeFingerprint() {
    const qint64 end = m_index.end;
    m_head = readRange(*m_source, 0, std::min(end, kFingerprintSize));
    const qint64 tailStart = std::max<qint64>(0, end - kFingerprintSize);
    m_tail = readRange(*m_source, tailStart, end - tailStart);
}

bool LogDocument::fingerprintMatches(const ByteSource& source) const {
    const qint64 end = m_index.end;
    const qint64 tailStart = std::max<qint64>(0, end - kFingerprintSize);
    return readRange(source, 0, m_head.size()) == m_head &&
           readRange(source, tailStart, end - tailStart) == m_tail;
}

std::vector<LogDocument::Span> LogDocument::readLines(qint64 first, qint64 count,
                                                      QByteArray& bytes) const {
    std::vector<Span> spans;
    if (first < 0) {
        count += first;
        first = 0;
    }
    count = std::min(count, m_index.lines - first);
    if (count <= 0 || !m_source)
        return spans;
    const qint64 mark = first / LineIndex::kStride;
    const qint64 base = m_index.marks[std::size_t(mark)];
    const qint64 skip = first - mark * LineIndex::kStride;
    const qint64 wanted = std::min((skip + count) * kLongestLine, m_index.end - base);
    bytes = readRange(*m_source, base, wanted);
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

std::vector<QByteArray> LogDocument::lines(qint64 first, qint64 count) const {
    QByteArray bytes;
    const std::vector<Span> spans = readLines(first, count, bytes);
    std::vector<QByteArray> result;
    result.reserve(spans.size());
    for (const Span& span : spans)
        result.push_back(cleanLine(QByteArrayView(bytes).sliced(span.start, span.length)));
    return result;
}

QByteArray LogDocument::line(qint64 index) const {
    std::vector<QByteArray> one = lines(index, 1);
    return one.empty() ? QByteArray() : std::move(one.front());
}

qint64 LogDocument::characterCount() const {
    return m_index.lines > 0 ? m_index.end + m_index.lines - 1 : 0;
}

qint64 LogDocument::lineCharacterStart(qint64 line) const {
    if (line <= 0)
        return 0;
    if (line >= m_index.lines)
        return characterCount();
    const qint64 mark = line / LineIndex::kStride;
    const qint64 base = m_index.marks[std::size_t(mark)];
    QByteArray bytes;
    const std::vector<Span> spans = readLines(line, 1, bytes);
    const qint64 start = spans.empty() ? base : base + spans.front().start;
    return start + line;
}

qint64 LogDocument::lineAtCharacter(qint64 offset) const {
    if (m_index.lines == 0 || offset <= 0)
        return 0;
    if (offset >= characterCount())
        return m_index.lines - 1;
    // Line k*kStride starts at character marks[k] + k*kStride; find the last mark at or
    // before the offset.
    const auto& marks = m_index.marks;
    qint64 lo = 0;
    qint64 hi = qint64(marks.size()) - 1;
    while (lo < hi) {
        const qint64 mid = (lo + hi + 1) / 2;
        if (marks[std::size_t(mid)] + mid * LineIndex::kStride <= offset)
            lo = mid;
        else
            hi = mid - 1;
    }
    const qint64 first = lo * LineIndex::kStride;
    const qint64 base = marks[std::size_t(lo)];
    QByteArray bytes;
    const std::vector<Span> spans = readLines(first, LineIndex::kStride, bytes);
    qint64 found = first;
    for (std::size_t i = 0; i < spans.size(); ++i) {
        if (base + spans[i].start + first + qint64(i) > offset)
            break;
        found = first + qint64(i);
    }
    return found;
}

} // namespace ostrel
