/*
 * Reads the roll's bytes as paper: converts them to and from text, recognises ruled lines and COO
 * lines, and works out from these where documents start. documentStarts checks each line together
 * with the one above it, then walks back from the COO line to the header's opening. To search part
 * of a roll, a caller reads the stretch given by linesAroundFrom and linesAroundCount and passes
 * it to documentsAmong, which turns positions in that stretch back into roll line numbers.
 */
#include "bobina/paper.h"

#include "common/cp1252.h"

#include <algorithm>

namespace bobina {

namespace {

// Control bytes and bytes the code page leaves unused are blank paper.
QChar shown(unsigned char byte) {
    const char16_t c = cp1252::toUnicode(byte);
    return c < 0x20 || (c >= 0x7F && c < 0xA0) ? QLatin1Char(' ') : QChar(c);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

QByteArrayView withoutBreak(QByteArrayView line) {
    // The LF goes first, since the CR of a CR LF is at the end only once the LF is gone.
    if (line.endsWith('\n'))
        line.chop(1);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

QString paperText(QByteArrayView line) {
    line = withoutBreak(line);
    // One character per byte, so a byte's column in the line is also its column in the text.
    QString text(line.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < line.size(); ++i)
        text[i] = shown(static_cast<unsigned char>(line[i]));
    return text;
}

std::optional<QByteArray> toWindows1252(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const int byte = cp1252::fromUnicode(c.unicode());
        if (byte < 0 || (c.unicode() >= 0x80 && c.unicode() < 0xA0))
            return std::nullopt; // not in the code page, or a control no one types
        bytes.append(char(byte));
    }
    return bytes;
}

unsigned char foldCase(unsigned char byte) {
    if (byte >= 'A' && byte <= 'Z')
        return byte + ('a' - 'A');
    // À, 0xC0, becomes à, 0xE0. The range stops before ß, 0xDF, which has no capital in this code
    // page.
    if (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7) // À..Þ, but not ×
        return byte + 0x20;
    if (byte == 0x8A || byte == 0x8C || byte == 0x8E) // Š Œ Ž
        return byte + 0x10;
    // Its small letter, ÿ, is at 0xFF, which neither offset above would reach.
    if (byte == 0x9F) // Ÿ
        return 0xFF;
    return byte;
}

bool isRule(QByteArrayView line, char c) {
    line = withoutBreak(line);
    // Also keeps an empty line from passing as a rule, since the loop below would find nothing
    // wrong with it.
    if (line.size() < 20)
        return false;
    for (const char b : line) {
        if (b != c)
            return false;
    }
    return true;
}

std::optional<int> headerCoo(QByteArrayView line) {
    line = withoutBreak(line);
    // dd/mm/aa hh:mm:ss, blanks, COO:nnnnnn
    constexpr QByteArrayView kDate = "dd/mm/aa hh:mm:ss";
    constexpr QByteArrayView kCoo = "COO:";
    // At least 17 + 1 + 4 + 6 = 28 bytes, so the date and the tail read below stay within the line
    // and do not overlap.
    if (line.size() < kDate.size() + 1 + kCoo.size() + 6)
        return std::nullopt;
    for (qsizetype i = 0; i < kDate.size(); ++i) {
        const char want = kDate[i];
        const bool digit = want != '/' && want != ':' && want != ' ';
        if (digit ? !isDigit(line[i]) : line[i] != want)
            return std::nullopt;
    }
    const QByteArrayView tail = line.last(kCoo.size() + 6);
    if (!tail.startsWith(kCoo))
        return std::nullopt;
    int coo = 0;
    for (const char c : tail.sliced(kCoo.size())) {
        if (!isDigit(c))
            return std::nullopt;
        coo = coo * 10 + (c - '0');
    }
    for (const char c : line.sliced(kDate.size(), line.size() - kDate.size() - tail.size())) {
        if (c != ' ')
            return std::nullopt;
    }
    return coo;
}

std::optional<int> documentCoo(QByteArrayView previous, QByteArrayView line) {
    if (!isRule(previous, '-'))
        return std::nullopt;
    return headerCoo(line);
}

std::vector<DocumentStart> documentStarts(const std::vector<QByteArray>& lines) {
    std::vector<DocumentStart> starts;
    const auto count = qsizetype(lines.size());
    for (qsizetype i = 1; i < count; ++i) {
        const std::optional<int> coo =
            documentCoo(lines[std::size_t(i - 1)], lines[std::size_t(i)]);
        if (!coo)
            continue;
        // Line i - 1 is the ruled line itself, so the walk back begins above it.
        qsizetype j = i - 2;
        if (j >= 0 && withoutBreak(lines[std::size_t(j)]).trimmed().isEmpty())
            --j; // the blank line header option 1 puts before the ruled line
        const qsizetype stop = std::max<qsizetype>(0, i - kHeaderLines);
        while (j > stop) {
            const QByteArrayView text = withoutBreak(lines[std::size_t(j)]);
            if (text.trimmed().isEmpty() || isRule(text, '='))
                break;
            --j;
        }
        // A COO line at index 1 leaves j at -1, hence the lower bound.
        starts.push_back({std::max<qsizetype>(0, j), i, *coo});
    }
    return starts;
}

qint64 linesAroundFrom(qint64 first) {
    return std::max<qint64>(0, first - kHeaderLines);
}

qint64 linesAroundCount(qint64 first, qint64 last) {
    return std::max<qint64>(0, last + kHeaderLines + 1 - linesAroundFrom(first));
}

std::vector<DocumentStart> documentsAmong(const RollLines& around, qint64 first, qint64 last) {
    std::vector<DocumentStart> among;
    for (DocumentStart s : documentStarts(around.lines)) {
        s.line += around.from;
        s.cooLine += around.from;
        // A header cut off by the start of the lines read seems to start there, before `first`.
        if (s.line >= first && s.line <= last)
            among.push_back(s);
    }
    return among;
}

int columnsOf(const std::vector<QByteArray>& lines, int fallback) {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        if (isRule(*it, '=') || isRule(*it, '-'))
            return int(withoutBreak(*it).size());
    }
    return fallback;
}

} // namespace bobina
