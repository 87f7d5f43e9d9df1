#include "tarvik/commit.h"

#include "tarvik/files.h"
#include "tarvik/paperroll.h"

#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik {

namespace {

int openRegularForReading(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info {};
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int64_t sizeOf(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 ? static_cast<int64_t>(info.st_size) : -1;
}

// The roll open for reading and writing (or, `readOnly`, for reading: a roll that cannot be
// written is still looked at), a link to a file followed; -1 when no regular file stands at the
// name.
class OpenRoll {
public:
    explicit OpenRoll(bool readOnly = false)
        : fd_(readOnly ? openRegularForReading(kPaperRollName)
                       : openRegularForUpdate(kPaperRollName)) {}
    ~OpenRoll() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    OpenRoll(const OpenRoll&) = delete;
    OpenRoll& operator=(const OpenRoll&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// How the paper `onRoll` stands against `expected` (as long or shorter): npos when a byte
// differs (a zero, which is where a crash lost a page, is missing paper, not other paper);
// otherwise where the first missing byte is (the size of `onRoll` when none is).
std::size_t firstMissing(const std::string& onRoll, std::string_view expected) {
    std::size_t missing = onRoll.size();
    for (std::size_t i = 0; i < onRoll.size(); ++i) {
        if (onRoll[i] == expected[i]) {
            continue;
        }
        if (onRoll[i] != '\0') {
            return std::string::npos;
        }
        missing = std::min(missing, i);
    }
    return missing;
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

RollCheck checkRoll(int64_t length, const std::vector<Printout>& printouts) {
    FileShape shape;
    if (length < 0 || !shapeOf(-1, kPaperRollName, shape) || !shape.regular) {
        // No roll yet, or none the library writes (a commit that prints answers 89).
        return RollCheck::Agrees;
    }
    const int64_t size = shape.size;
    if (size > length) {
        return RollCheck::Foreign;
    }
    // The run of printouts that ends at the memory's roll length, each starting where the one
    // before it ended.
    int64_t start = length;
    std::size_t first = printouts.size();
    while (first > 0) {
        const Printout& p = printouts[first - 1];
        if (p.offset < 0 || p.offset + static_cast<int64_t>(p.text.size()) != start) {
            break;
        }
        start = p.offset;
        --first;
    }
    if (size == length && first == printouts.size()) {
        return RollCheck::Agrees; // nothing printed since the state file: its roll length agrees
    }
    if (size < start) {
        // Shorter than anything the journal can make up: new paper when it is empty (a roll
        // emptied by hand is continued), otherwise not the memory's roll.
        return size == 0 ? RollCheck::Agrees : RollCheck::Foreign;
    }
    // A roll as long as the memory says is compared with the last printout (which ends it); a
    // shorter one with the whole run from where it begins.
    const std::size_t from = size == length ? printouts.size() - 1 : first;
    const int64_t at = printouts[from].offset;
    std::string run;
    for (std::size_t i = from; i < printouts.size(); ++i) {
        run += printouts[i].text;
    }
    const OpenRoll roll(true);
    std::string onRoll;
    if (roll.fd() < 0 || sizeOf(roll.fd()) != size ||
        !readAllAt(roll.fd(), at, static_cast<std::size_t>(size - at), onRoll)) {
        return RollCheck::Foreign;
    }
    const std::size_t missing = firstMissing(onRoll, run);
    if (missing == std::string::npos) {
        return RollCheck::Foreign;
    }
    if (missing == run.size()) {
        return RollCheck::Agrees;
    }
    const OpenRoll writable;
    const bool written = writable.fd() >= 0 && sizeOf(writable.fd()) == size &&
                         writeAllAt(writable.fd(), std::string_view(run).substr(missing),
                                    at + static_cast<int64_t>(missing)) &&
                         ::fsync(writable.fd()) == 0;
    return written ? RollCheck::Agrees : RollCheck::Unrepaired;
}

bool cutUnanswered(const Printout& printout) {
    const OpenRoll roll;
    const int64_t size = roll.fd() >= 0 ? sizeOf(roll.fd()) : -1;
    const int64_t extra = size - printout.offset;
    std::string onRoll;
    if (printout.offset < 0 || extra <= 0 || extra > static_cast<int64_t>(printout.text.size()) ||
        !readAllAt(roll.fd(), printout.offset, static_cast<std::size_t>(extra), onRoll) ||
        printout.text.compare(0, onRoll.size(), onRoll) != 0) {
        return false;
    }
    return ::ftruncate(roll.fd(), static_cast<off_t>(printout.offset)) == 0 &&
           ::fsync(roll.fd()) == 0;
}

bool cutRollTo(int64_t length) {
    const OpenRoll roll;
    return roll.fd() >= 0 && ::ftruncate(roll.fd(), static_cast<off_t>(length)) == 0 &&
           ::fsync(roll.fd()) == 0;
}

bool rollHoldsDocuments() {
    const int fd = openRegularForReading(kPaperRollName);
    if (fd < 0) {
        return false;
    }
    constexpr std::string_view kCoo = "COO:";
    constexpr std::size_t kDigits = 6;
    std::string window;
    char buffer[65536];
    bool found = false;
    while (!found) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        window.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t at = window.find(kCoo); at != std::string::npos && !found;
             at = window.find(kCoo, at + 1)) {
            std::size_t digits = 0;
            while (digits < kDigits && at + kCoo.size() + digits < window.size() &&
                   std::isdigit(static_cast<unsigned char>(window[at + kCoo.size() + digits]))) {
                ++digits;
            }
            found = digits == kDigits;
        }
        // What may be the start of a mark cut by the buffer's end stays for the next read.
        const std::size_t keep = std::min(window.size(), kCoo.size() + kDigits);
        window.erase(0, window.size() - keep);
    }
    ::close(fd);
    return found;
}

} // namespace tarvik
