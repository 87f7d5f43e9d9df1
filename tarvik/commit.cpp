#include "tarvik/commit.h"

#include "tarvik/errors.h"
#include "tarvik/files.h"
#include "tarvik/paperroll.h"
#include "tarvik/persistence.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik {

namespace {

int64_t sizeOf(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 ? static_cast<int64_t>(info.st_size) : -1;
}

int64_t rollSizeOnDisk() {
    struct stat info {};
    if (::stat(kPaperRollName, &info) == 0 && S_ISREG(info.st_mode)) {
        return info.st_size;
    }
    return 0;
}

} // namespace

void settleRoll(const State& state) {
    if (state.rollLength < 0) {
        return;
    }
    struct stat info {};
    if (::lstat(kPaperRollName, &info) != 0 || info.st_size <= state.rollLength) {
        return;
    }
    const int fd = openRegularForWriting(kPaperRollName, false);
    if (fd < 0) {
        return;
    }
    if (sizeOf(fd) > state.rollLength && ::ftruncate(fd, state.rollLength) == 0) {
        ::fsync(fd);
    }
    ::close(fd);
}

int commitCommand(State& state, const std::string& saved, const std::vector<std::string>& lines) {
    int roll = -1;
    int64_t before = 0;
    if (!lines.empty()) {
        roll = openRegularForWriting(kPaperRollName, true);
        if (roll < 0) {
            return err::Incomplete;
        }
        std::string text;
        for (const std::string& line : lines) {
            text += line;
            text += "\r\n";
        }
        before = sizeOf(roll);
        if (before < 0 || !writeAll(roll, text) || ::fsync(roll) != 0) {
            if (before >= 0) {
                (void)::ftruncate(roll, before);
            }
            ::close(roll);
            return err::Incomplete;
        }
        state.rollLength = before + static_cast<int64_t>(text.size());
    } else if (state.rollLength < 0) {
        state.rollLength = rollSizeOnDisk();
    }
    const std::string text = serialize(state);
    int result = err::Ok;
    if (text != saved && !writeFileAtomically(kStateFileName, text)) {
        // The state still says the roll ends where it did: take the printout back.
        if (roll >= 0) {
            (void)::ftruncate(roll, before);
        }
        result = err::FiscalMemoryWrite;
    }
    if (roll >= 0) {
        ::close(roll);
    }
    return result;
}

} // namespace tarvik
