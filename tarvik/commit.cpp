#include "tarvik/commit.h"

#include "tarvik/files.h"
#include "tarvik/paperroll.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik {

namespace {

int64_t sizeOf(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 ? static_cast<int64_t>(info.st_size) : -1;
}

} // namespace

int64_t rollSizeOnDisk() {
    struct stat info {};
    if (::stat(kPaperRollName, &info) == 0 && S_ISREG(info.st_mode)) {
        return info.st_size;
    }
    return 0;
}

std::string rollText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

void settleRoll(const State& state) {
    if (state.rollLength < 0) {
        return;
    }
    // The file a link points to is the roll: its size, not the link's, is compared.
    const int fd = openRegularForUpdate(kPaperRollName);
    if (fd < 0) {
        return;
    }
    if (sizeOf(fd) > state.rollLength && ::ftruncate(fd, state.rollLength) == 0) {
        [[maybe_unused]] const int flushed = ::fsync(fd);
    }
    ::close(fd);
}

void repairRoll(const State& state, const std::vector<Printout>& printouts) {
    // The run of printouts that ends at the state's roll length, each starting where the one
    // before it ended.
    const int64_t end = state.rollLength;
    int64_t start = end;
    std::size_t first = printouts.size();
    while (first > 0) {
        const Printout& p = printouts[first - 1];
        if (p.offset + static_cast<int64_t>(p.text.size()) != start) {
            break;
        }
        start = p.offset;
        --first;
    }
    if (start == end) {
        return;
    }
    std::string run;
    for (std::size_t i = first; i < printouts.size(); ++i) {
        run += printouts[i].text;
    }
    struct stat info {};
    if (::stat(kPaperRollName, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < start) {
        return;
    }
    // Read back first: the roll is written only where it lost what the journal printed.
    const int fd = openRegularForUpdate(kPaperRollName);
    if (fd < 0) {
        return;
    }
    const int64_t size = sizeOf(fd);
    if (size >= start) {
        std::string onRoll;
        const bool whole = size >= end &&
                           readAllAt(fd, start, static_cast<std::size_t>(end - start), onRoll) &&
                           onRoll == run;
        if (!whole && writeAllAt(fd, run, start)) {
            ::fsync(fd);
        }
    }
    ::close(fd);
}

} // namespace tarvik
