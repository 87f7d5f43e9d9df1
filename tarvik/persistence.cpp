#include "tarvik/persistence.h"

#include "tarvik/files.h"
#include "tarvik/journal.h"
#include "tarvik/statecheck.h"
#include "tarvik/stateformat.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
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

} // namespace

std::string journalName(const std::string& statePath) {
    return statePath + kJournalSuffix;
}

std::string serialize(const State& s) {
    std::string out;
    out.reserve(8192 + s.fiscalMemory.size() * 420);
    out += kStateMagic;
    out += '\n';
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

std::optional<State> deserialize(const std::string& text) {
    std::string_view body;
    std::string checksum;
    if (!checkedBody(text, body, checksum)) {
        return std::nullopt;
    }
    body.remove_prefix(kStateMagic.size() + 1);
    State s;
    s.users.clear();
    StateReader reader(s);
    if (!splitLines(body, [&](std::string_view line) { return reader.apply(line); }) ||
        !reader.sawCounters() || s.users.empty()) {
        return std::nullopt;
    }
    return s;
}

LoadResult readMemory(const std::string& path, StoredMemory& out) {
    out = StoredMemory{};
    switch (readRegularFile(path, kStateFileLimit, out.snapshot)) {
    case ReadResult::Read:
        break;
    case ReadResult::Missing:
        return LoadResult::Missing;
    case ReadResult::Refused:
        return LoadResult::Unreadable;
    }
    std::string_view body;
    auto parsed = deserialize(out.snapshot);
    if (!parsed || !checkedBody(out.snapshot, body, out.base)) {
        return LoadResult::Unreadable;
    }
    out.state = std::move(*parsed);
    switch (readRegularFile(journalName(path), kStateFileLimit, out.journal)) {
    case ReadResult::Read:
        out.journalExists = true;
        break;
    case ReadResult::Missing:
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
    for (const JournalRecord& record : scan.records) {
        // Records of an earlier state file were folded into this one (a crash came between
        // writing it and emptying the journal).
        if (record.base != out.base) {
            out.staleRecords = true;
            continue;
        }
        if (record.sequence != out.sequence + 1) {
            return LoadResult::Unreadable;
        }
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
    return LoadResult::Loaded;
}

LoadResult loadStateFile(const std::string& path, State& state, std::string& rawText) {
    StoredMemory memory;
    const LoadResult result = readMemory(path, memory);
    if (result == LoadResult::Loaded) {
        state = std::move(memory.state);
        rawText = memory.sequence == 0 ? std::move(memory.snapshot) : serialize(state);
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
