#include "tarvik/journal.h"

#include "tarvik/stateformat.h"
#include "tarvik/text.h"

#include <charconv>
#include <cstring>

namespace tarvik {

namespace {

constexpr std::string_view kHead = "DIARIO ";
constexpr std::string_view kHeaderHead = "DIARIO-DE ";
constexpr std::string_view kTail = "FIM ";
constexpr std::size_t kHashDigits = 16;

// The records' checksum, eight bytes at a time: a record is written at every command.
uint64_t recordHash(std::string_view text) {
    uint64_t hash = 0x9E3779B97F4A7C15ULL ^ text.size();
    const auto mix = [&](uint64_t word) {
        hash = (hash ^ word) * 0xFF51AFD7ED558CCDULL;
        hash ^= hash >> 32;
    };
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        uint64_t word = 0;
        std::memcpy(&word, text.data() + at, 8);
        mix(word);
    }
    uint64_t last = 0;
    std::memcpy(&last, text.data() + at, text.size() - at);
    mix(last);
    hash ^= hash >> 29;
    hash *= 0xC4CEB9FE1A85EC53ULL;
    return hash ^ (hash >> 32);
}

bool number(std::string_view text, uint64_t& value) {
    if (text.empty() || text.size() > 18) {
        return false;
    }
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

// The longest first line of a record: the words, the sequence, two checksums and a length.
constexpr std::size_t kLongestHead = 120;

bool isHash(std::string_view text) {
    return text.size() == kHashDigits &&
           text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// The fields of a record's first line (after "DIARIO "): the sequence, the base, the previous
// record's checksum (not in an earlier version's records) and the payload's length.
bool parseHead(std::string_view head, JournalRecord& out, uint64_t& length) {
    std::string_view fields[4];
    std::size_t count = 0;
    while (true) {
        const std::size_t space = head.find(' ');
        if (count == 4) {
            return false; // more fields than a record has
        }
        fields[count++] = head.substr(0, space);
        if (space == std::string_view::npos) {
            break;
        }
        head.remove_prefix(space + 1);
    }
    if (count < 3 || !isHash(fields[1]) || (count == 4 && !isHash(fields[2])) ||
        !number(fields[0], out.sequence) || !number(fields[count - 1], length)) {
        return false;
    }
    out.base = std::string(fields[1]);
    out.previous = count == 4 ? std::string(fields[2]) : std::string();
    return true;
}

// The record starting at `at`, when it is whole.
bool recordAt(std::string_view bytes, std::size_t at, JournalRecord& out) {
    const std::string_view rest = bytes.substr(at);
    const std::size_t lineEnd = rest.find('\n');
    if (rest.compare(0, kHead.size(), kHead) != 0 || lineEnd == std::string_view::npos ||
        lineEnd > kLongestHead) {
        return false;
    }
    uint64_t length = 0;
    if (!parseHead(rest.substr(kHead.size(), lineEnd - kHead.size()), out, length) ||
        length > rest.size()) {
        return false;
    }
    const std::size_t payloadAt = lineEnd + 1;
    const std::size_t tailAt = payloadAt + length;
    const std::size_t end = tailAt + kTail.size() + kHashDigits + 1;
    if (end > rest.size() || rest.compare(tailAt, kTail.size(), kTail) != 0 ||
        rest[end - 1] != '\n' ||
        rest.substr(tailAt + kTail.size(), kHashDigits) !=
            hashText(recordHash(rest.substr(0, tailAt)))) {
        return false;
    }
    out.checksum = std::string(rest.substr(tailAt + kTail.size(), kHashDigits));
    out.payload = rest.substr(payloadAt, length);
    out.end = at + end;
    return true;
}

} // namespace

std::string journalRecord(uint64_t sequence, const std::string& base, const std::string& previous,
                          std::string_view payload) {
    std::string out;
    out.reserve(payload.size() + kLongestHead);
    out += kHead;
    out += std::to_string(sequence);
    out += ' ';
    out += base;
    out += ' ';
    out += previous;
    out += ' ';
    out += std::to_string(payload.size());
    out += '\n';
    out += payload;
    const std::string hash = hashText(recordHash(out));
    out += kTail;
    out += hash;
    out += '\n';
    return out;
}

std::string recordChecksum(std::string_view record) {
    return record.size() > kHashDigits
               ? std::string(record.substr(record.size() - kHashDigits - 1, kHashDigits))
               : std::string();
}

std::string journalHeader(const std::string& printer, const std::string& base, bool origin) {
    std::string out(kHeaderHead);
    out += printer;
    out += ' ';
    out += base;
    out += origin ? " 1\n" : " 0\n";
    return out;
}

namespace {

// The header at the journal's start; false when one is begun and does not parse.
bool readHeader(std::string_view bytes, JournalHeader& out, std::size_t& end) {
    end = 0;
    if (bytes.compare(0, kHeaderHead.size(), kHeaderHead) != 0) {
        return true;
    }
    const std::size_t size = kHeaderHead.size() + 2 * kHashDigits + 4;
    if (bytes.size() < size || bytes[size - 1] != '\n') {
        return false;
    }
    const std::string_view printer = bytes.substr(kHeaderHead.size(), kHashDigits);
    const std::string_view base = bytes.substr(kHeaderHead.size() + kHashDigits + 1, kHashDigits);
    const char origin = bytes[size - 2];
    if (!isHash(printer) || !isHash(base) || bytes[kHeaderHead.size() + kHashDigits] != ' ' ||
        bytes[size - 3] != ' ' || (origin != '0' && origin != '1')) {
        return false;
    }
    out = {true, std::string(printer), std::string(base), origin == '1'};
    end = size;
    return true;
}

// The disk's unit of writing: a write cut short by a stopped computer loses whole sectors.
constexpr std::size_t kSector = 512;

// Whether `rest` holds a whole sector of zeros (at the journal's offset `at`).
bool holdsZeroSector(std::string_view rest, std::size_t at) {
    for (std::size_t from = (kSector - at % kSector) % kSector; from + kSector <= rest.size();
         from += kSector) {
        if (rest.substr(from, kSector).find_first_not_of('\0') == std::string_view::npos) {
            return true;
        }
    }
    return false;
}

// Whether the bytes at `at` (up to `used`, the last byte other than zero) are what one write
// of a record, never flushed, can leave:
//  - its start (a writer killed in the middle of its write; the load zeroes such a start from
//    its end back, so a load killed at that leaves a shorter start);
//  - its first sectors missing, zeros up to a sector's start and then the rest of it (a
//    computer stopped before the record's flush, whose disk wrote the later pages first);
//  - its bytes all there but a whole sector of zeros among them (one page never written).
// A record whose bytes are all there and that does not check out was damaged after it was
// written, and is not one of these.
bool cutWrite(std::string_view bytes, std::size_t at, std::size_t used) {
    const std::string_view rest = bytes.substr(at, used - at);
    if (rest.empty()) {
        return false;
    }
    if (rest.front() == '\0') {
        return (at + rest.find_first_not_of('\0')) % kSector == 0;
    }
    if (rest.compare(0, std::min(rest.size(), kHead.size()), kHead.substr(0, rest.size())) != 0) {
        return false;
    }
    const std::size_t lineEnd = rest.find('\n');
    if (lineEnd == std::string_view::npos) {
        return rest.size() <= kLongestHead;
    }
    const std::string_view head = rest.substr(0, lineEnd);
    const std::size_t lastSpace = head.rfind(' ');
    uint64_t length = 0;
    if (lastSpace == std::string_view::npos || !number(head.substr(lastSpace + 1), length)) {
        return false;
    }
    const std::size_t whole = lineEnd + 1 + length + kTail.size() + kHashDigits + 1;
    return rest.size() < whole || (rest.size() == whole && holdsZeroSector(rest, at));
}

} // namespace

JournalScan scanJournal(std::string_view bytes) {
    JournalScan scan;
    std::size_t at = 0;
    if (!readHeader(bytes, scan.header, at)) {
        scan.damaged = true;
        return scan;
    }
    scan.begin = at;
    JournalRecord record;
    while (at < bytes.size() && recordAt(bytes, at, record)) {
        scan.records.push_back(record);
        at = record.end;
    }
    scan.wholeEnd = at;
    std::size_t used = bytes.size();
    while (used > at && bytes[used - 1] == '\0') {
        --used;
    }
    scan.usedEnd = used;
    // What follows a broken record is the rest of a cut write, unless a whole record stands in
    // it: records are only ever added at the end, so that one was written after the broken one.
    // Nor is a whole record after zeros a cut write: something appended it past the room ahead.
    for (std::size_t next = bytes.find(kHead, at + 1); next < used;
         next = bytes.find(kHead, next + 1)) {
        if ((bytes[next - 1] == '\n' || bytes[next - 1] == '\0') && recordAt(bytes, next, record)) {
            scan.damaged = true;
            break;
        }
    }
    // A record is written with one write over zeros, and answered once flushed: what a write
    // cut short leaves is the one record never answered (cutWrite).
    if (used > at && !cutWrite(bytes, at, used)) {
        scan.damaged = true;
    }
    return scan;
}

std::string printoutLine(const Printout& printout) {
    std::string out = "papel " + std::to_string(printout.offset) + ' ';
    appendQuoted(out, printout.text);
    out += '\n';
    return out;
}

bool isPrintoutLine(std::string_view line) {
    return line.compare(0, 6, "papel ") == 0;
}

bool parsePrintoutLine(std::string_view line, Printout& out) {
    std::vector<std::string> tokens;
    if (!tokenize(line, tokens) || tokens.size() != 3 || tokens[0] != "papel" ||
        tokens[2].empty() || tokens[2][0] != '\x01') {
        return false;
    }
    const auto offset = parseInteger(tokens[1], 18);
    if (!offset || *offset < 0) {
        return false;
    }
    out.offset = *offset;
    out.text = tokens[2].substr(1);
    return true;
}

} // namespace tarvik
