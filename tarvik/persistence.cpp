#include "tarvik/persistence.h"

#include "tarvik/commit.h"
#include "tarvik/files.h"
#include "tarvik/journal.h"
#include "tarvik/statecheck.h"
#include "tarvik/stateformat.h"
#include "tarvik/text.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <random>
#include <span>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik {

namespace {

bool splitLines(std::string_view text, const std::function<bool(std::string_view)>& line) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos || !line(text.substr(0, end))) {
            return false;
        }
        text.remove_prefix(end + 1);
    }
    return true;
}

// The body of a state file and its checksum; false when the file is not whole.
bool checkedBody(std::string_view text, std::string_view& body, std::string& checksum) {
    const std::size_t end = text.rfind("FIM ");
    if (end == std::string_view::npos || text.size() < kStateMagic.size() + 1 ||
        text.compare(0, kStateMagic.size(), kStateMagic) != 0 || text[kStateMagic.size()] != '\n') {
        return false;
    }
    body = text.substr(0, end);
    checksum = hashText(textHash(body));
    return text.substr(end) == "FIM " + checksum + "\n";
}

constexpr std::string_view kIdentityHead = "identidade ";

// The identity line, when the body (after the first line) begins with one.
bool readIdentity(std::string_view& body, MemoryIdentity& out) {
    if (body.compare(0, kIdentityHead.size(), kIdentityHead) != 0) {
        return true;
    }
    const std::size_t end = body.find('\n');
    std::vector<std::string> fields;
    if (end == std::string_view::npos || !tokenize(body.substr(0, end), fields) ||
        fields.size() != 4 || fields[1].size() != 16 || fields[2].empty()) {
        return false;
    }
    const auto sequence = parseInteger(fields[3], 18);
    if (!sequence || *sequence < 0) {
        return false;
    }
    out = {fields[1], fields[2], static_cast<uint64_t>(*sequence)};
    body.remove_prefix(end + 1);
    return true;
}

} // namespace

std::string newPrinterIdentity() {
    std::random_device source;
    const uint64_t value = (uint64_t{source()} << 32) ^ source();
    return hashText(value);
}

std::string journalName(const std::string& statePath) {
    return statePath + kJournalSuffix;
}

std::string serialize(const State& s, const MemoryIdentity& identity) {
    std::string out;
    out.reserve(8192 + s.fiscalMemory.size() * 420);
    out += kStateMagic;
    out += '\n';
    if (!identity.printer.empty()) {
        out += kIdentityHead;
        out += identity.printer + ' ' + identity.previous + ' ' +
               std::to_string(identity.previousSequence) + '\n';
    }
    for (int section = 0; section < kSectionCount; ++section) {
        writeSection(s, section, out);
    }
    writeReductions(s, 0, out);
    const std::string checksum = hashText(textHash(out));
    out += "FIM ";
    out += checksum;
    out += '\n';
    return out;
}

std::optional<State> deserialize(const std::string& text, MemoryIdentity* identity) {
    std::string_view body;
    std::string checksum;
    if (!checkedBody(text, body, checksum)) {
        return std::nullopt;
    }
    body.remove_prefix(kStateMagic.size() + 1);
    MemoryIdentity read;
    if (!readIdentity(body, read)) {
        return std::nullopt;
    }
    if (identity != nullptr) {
        *identity = read;
    }
    State s;
    s.users.clear();
    StateReader reader(s);
    if (!splitLines(body, [&](std::string_view line) { return reader.apply(line); }) ||
        !reader.sawCounters() || s.users.empty()) {
        return std::nullopt;
    }
    return s;
}

namespace {

// No state file: a printer out of the box, unless a journal holds more than the header of a
// printer's first state file (a kill between writing the two leaves that), or there is no
// journal either and the paper roll holds documents: a printer's first files are on the disk
// before it prints anything, so those were printed by a memory that is gone.
LoadResult withoutStateFile(const std::string& path) {
    std::string journal;
    switch (readRegularFile(journalName(path), kStateFileLimit, journal)) {
    case ReadResult::Missing:
        return rollHoldsDocuments() ? LoadResult::Unreadable : LoadResult::Missing;
    case ReadResult::Refused:
        return LoadResult::Unreadable;
    case ReadResult::Read:
        break;
    }
    const JournalScan scan = scanJournal(journal);
    if (journal.empty()) {
        return rollHoldsDocuments() ? LoadResult::Unreadable : LoadResult::Missing;
    }
    const bool nothing = !scan.damaged && scan.header.present && scan.header.origin &&
                         scan.records.empty() && !cutRecord(scan);
    return nothing ? LoadResult::Missing : LoadResult::Unreadable;
}

// Whether the journal is the one of the state file this one was folded from, all of it taken
// in (a kill between writing the state file and replacing the journal leaves that).
bool foldedJournal(const JournalScan& scan, const MemoryIdentity& identity) {
    if (scan.header.present ? scan.header.base != identity.previous
                            : scan.records.empty() || identity.previous == "-") {
        return false;
    }
    for (std::size_t i = 0; i < scan.records.size(); ++i) {
        if (scan.records[i].base != identity.previous || scan.records[i].sequence != i + 1) {
            return false;
        }
    }
    return scan.records.size() == identity.previousSequence;
}

} // namespace

LoadResult readMemory(const std::string& path, StoredMemory& out) {
    out = StoredMemory{};
    switch (readRegularFile(path, kStateFileLimit, out.snapshot)) {
    case ReadResult::Read:
        break;
    case ReadResult::Missing:
        return withoutStateFile(path);
    case ReadResult::Refused:
        return LoadResult::Unreadable;
    }
    std::string_view body;
    auto parsed = deserialize(out.snapshot, &out.identity);
    if (!parsed || !checkedBody(out.snapshot, body, out.base)) {
        return LoadResult::Unreadable;
    }
    out.state = std::move(*parsed);
    const bool earlier = out.identity.printer.empty(); // a state file of an earlier version
    switch (readRegularFile(journalName(path), kStateFileLimit, out.journal)) {
    case ReadResult::Read:
        out.journalExists = true;
        break;
    case ReadResult::Missing:
        if (!earlier) {
            return LoadResult::Unreadable; // its journal is gone
        }
        break;
    case ReadResult::Refused:
        return LoadResult::Unreadable;
    }
    const JournalScan scan = scanJournal(out.journal);
    if (scan.damaged) {
        return LoadResult::Unreadable;
    }
    out.journalEnd = scan.wholeEnd;
    out.journalUsed = scan.usedEnd;
    if (earlier) {
        // Only a journal whose header is all it holds (this version's, written just before
        // it replaced this file) may stand beside it; one without a header is its own.
        if (scan.header.present) {
            if (!scan.records.empty()) {
                return LoadResult::Unreadable;
            }
            out.journalStale = true;
        }
    } else if (!scan.header.present || scan.header.printer != out.identity.printer ||
               scan.header.base != out.base) {
        if ((scan.header.present && scan.header.printer != out.identity.printer) ||
            !foldedJournal(scan, out.identity)) {
            return LoadResult::Unreadable; // not this state file's journal
        }
        out.journalStale = true;
    }
    const std::size_t applied = out.journalStale ? 0 : scan.records.size();
    // Each record names the one before it (the first names the state file): records of two
    // journals, of two copies of one folder, never pass for one run. Once a record names it,
    // every later one does (an earlier version's records name none).
    std::string previous = out.base;
    bool chained = false;
    for (const JournalRecord& record : std::span(scan.records).first(applied)) {
        // Records of an earlier state file were folded into this one (a crash came between
        // writing it and emptying the journal): only an earlier version's journal has them.
        if (record.base != out.base) {
            if (!earlier) {
                return LoadResult::Unreadable;
            }
            out.staleRecords = true;
            continue;
        }
        if (record.sequence != out.sequence + 1 ||
            (record.previous.empty() ? chained : record.previous != previous)) {
            return LoadResult::Unreadable;
        }
        chained = chained || !record.previous.empty();
        previous = record.checksum;
        out.sequence = record.sequence;
        StateReader reader(out.state);
        const bool applied = splitLines(record.payload, [&](std::string_view line) {
            if (!isPrintoutLine(line)) {
                return reader.apply(line);
            }
            Printout printout;
            if (!parsePrintoutLine(line, printout)) {
                return false;
            }
            out.printouts.push_back(std::move(printout));
            return true;
        });
        if (!applied) {
            return LoadResult::Unreadable;
        }
    }
    if (out.state.users.empty() || !withinRange(out.state)) {
        return LoadResult::Unreadable;
    }
    out.lastChecksum = previous;
    return LoadResult::Loaded;
}

LoadResult loadStateFile(const std::string& path, State& state, std::string& rawText) {
    StoredMemory memory;
    const LoadResult result = readMemory(path, memory);
    if (result == LoadResult::Loaded) {
        state = std::move(memory.state);
        rawText = serialize(state);
    } else {
        rawText.clear();
    }
    return result;
}

bool writeFileAtomically(const std::string& path, const std::string& text) {
    // A link stays a link: the file it points to is the one replaced.
    std::string target = path;
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved) == nullptr) {
            return false;
        }
        target = resolved;
    }
    const std::string temporary = target + ".tmp." + std::to_string(::getpid());
    // Whatever a killed writer left under this name goes; the new one is always a fresh file.
    ::unlink(temporary.c_str());
    const int fd = ::open(temporary.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    const bool complete = writeAll(fd, text) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!complete || !closed || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    // Make the rename itself durable.
    const auto slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace tarvik
