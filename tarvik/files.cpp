#include "tarvik/files.h"

#include "tarvik/control.h"
#include "tarvik/paperroll.h"
#include "tarvik/persistence.h"
#include "tarvik/protocollog.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace tarvik {

namespace {

int openNonBlocking(const std::string& path, int flags) {
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Opens `path`, creating the file only when nothing at all stands at the name: a link to nowhere
// is never followed to create its target (O_EXCL does not follow a link).
int openOrCreate(const std::string& path, int flags) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = openNonBlocking(path, flags & ~O_CREAT);
        if (fd >= 0 || errno != ENOENT) {
            return fd;
        }
        const int created = openNonBlocking(path, flags | O_CREAT | O_EXCL);
        if (created >= 0 || errno != EEXIST) {
            return created;
        }
        // Something stands at the name: a file made meanwhile, or a link to nowhere.
    }
    return -1;
}

bool isRegular(int fd, struct stat& info) {
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

// The folder part of a name, resolved, and its last component.
bool resolvedFolder(const std::string& path, std::string& folder, std::string& base) {
    const auto slash = path.rfind('/');
    const std::string dir = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    base = slash == std::string::npos ? path : path.substr(slash + 1);
    char buffer[PATH_MAX];
    if (::realpath(dir.c_str(), buffer) == nullptr) {
        return false;
    }
    folder = buffer;
    return true;
}

bool ownName(const std::string& base) {
    const std::string state = kStateFileName;
    // The state file and everything named after it: the lock, temporaries, damaged copies.
    return base.compare(0, state.size(), state) == 0 || base == kPaperRollName ||
           base == kControlFileName || base == kProtocolLogName;
}

} // namespace

ReadResult readRegularFile(const std::string& path, std::size_t limit, std::string& content) {
    content.clear();
    // Not following a link at the name, ENOENT means nothing stands there at all: a missing
    // file (the control panel, most often) costs one look. A link is then opened through.
    int fd = openNonBlocking(path, O_RDONLY | O_NOFOLLOW);
    if (fd < 0 && errno == ENOENT) {
        return ReadResult::Missing;
    }
    if (fd < 0 && errno == ELOOP) {
        fd = openNonBlocking(path, O_RDONLY); // a link to nowhere is not "no file"
    }
    if (fd < 0) {
        return ReadResult::Refused;
    }
    struct stat info {};
    if (!isRegular(fd, info) || static_cast<uint64_t>(info.st_size) > limit) {
        ::close(fd);
        return ReadResult::Refused;
    }
    // Read up to one byte past the bound, whatever the size said: the file may grow meanwhile.
    char buffer[65536];
    bool ok = true;
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0) {
            break;
        }
        content.append(buffer, static_cast<std::size_t>(n));
        if (content.size() > limit) {
            ok = false;
            break;
        }
    }
    ::close(fd);
    if (!ok) {
        content.clear();
        return ReadResult::Refused;
    }
    return ReadResult::Read;
}

int openRegularForWriting(const std::string& path, bool append) {
    const int fd = openOrCreate(path, O_WRONLY | O_CREAT | (append ? O_APPEND : 0));
    if (fd < 0) {
        return -1;
    }
    // Looked at without its times: it is about to be written (files.h).
    FileShape info;
    if (!shapeOf(fd, nullptr, info) || !info.regular) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int openRegularForUpdate(const std::string& path) {
    const int fd = openNonBlocking(path, O_RDWR);
    FileShape info;
    if (fd >= 0 && (!shapeOf(fd, nullptr, info) || !info.regular)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool isOwnFile(const std::string& path) {
    struct stat target {};
    if (::stat(path.c_str(), &target) == 0) {
        for (const std::string& own :
             {std::string(kStateFileName), journalName(kStateFileName),
              std::string(kStateFileName) + ".danificado", std::string(kLockFileName),
              std::string(kPaperRollName), std::string(kControlFileName),
              std::string(kProtocolLogName)}) {
            struct stat info {};
            if (::stat(own.c_str(), &info) == 0 && info.st_dev == target.st_dev &&
                info.st_ino == target.st_ino) {
                return true;
            }
        }
    }
    std::string folder;
    std::string base;
    std::string here;
    std::string unused;
    return resolvedFolder(path, folder, base) && resolvedFolder("x", here, unused) &&
           folder == here && ownName(base);
}

std::string asideNameAt(const std::string& base, int n) {
    return n == 1 ? base : base + "." + std::to_string(n);
}

int takenAsideNames(const std::string& base) {
    struct stat info {};
    int taken = 0;
    while (::lstat(asideNameAt(base, taken + 1).c_str(), &info) == 0) {
        ++taken;
    }
    return taken;
}

std::string freeName(const std::string& base) {
    return asideNameAt(base, takenAsideNames(base) + 1);
}

bool shapeOf(int fd, const char* path, FileShape& out) {
    struct statx info {};
    const unsigned wanted = STATX_TYPE | STATX_INO | STATX_SIZE;
    if (::statx(fd >= 0 ? fd : AT_FDCWD, fd >= 0 ? "" : path, fd >= 0 ? AT_EMPTY_PATH : 0, wanted,
                &info) != 0) {
        return false;
    }
    out = {};
    out.regular = (info.stx_mask & wanted) == wanted && S_ISREG(info.stx_mode);
    out.device = makedev(info.stx_dev_major, info.stx_dev_minor);
    out.inode = info.stx_ino;
    out.size = static_cast<int64_t>(info.stx_size);
    return true;
}

namespace {

// Goes on with a read or write that stopped part-way or was interrupted until `count` bytes are
// done. `step(done)` transfers from `done` on and returns what read(2) or write(2) would. False
// on an error, or on an end of file before `count`.
template <class Step> bool transferAll(std::size_t count, Step step) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = step(done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

off_t at(int64_t offset, std::size_t done) {
    return static_cast<off_t>(offset + static_cast<int64_t>(done));
}

} // namespace

bool writeAll(int fd, const std::string& text) {
    return transferAll(text.size(), [&](std::size_t done) {
        return ::write(fd, text.data() + done, text.size() - done);
    });
}

bool writeAllAt(int fd, std::string_view text, int64_t offset) {
    return transferAll(text.size(), [&](std::size_t done) {
        return ::pwrite(fd, text.data() + done, text.size() - done, at(offset, done));
    });
}

bool readAllAt(int fd, int64_t offset, std::size_t count, std::string& out) {
    out.resize(count);
    return transferAll(count, [&](std::size_t done) {
        return ::pread(fd, out.data() + done, count - done, at(offset, done));
    });
}

namespace {

std::atomic<uint64_t> generation{1};

void forked() {
    generation.fetch_add(1, std::memory_order_relaxed);
}

const bool watchingForks = [] { return ::pthread_atfork(nullptr, nullptr, forked) == 0; }();

} // namespace

uint64_t processGeneration() {
    (void)watchingForks;
    return generation.load(std::memory_order_relaxed);
}

namespace {

// The lock file stays open between calls while it is the file at its name: opening it is most
// of what taking the lock costs. A forked child opens its own, since a lock belongs to the open
// file and the inherited one is its parent's. The callers take the lock one at a time.
struct HeldFile {
    int fd = -1;
    uint64_t owner = 0;
    dev_t device = 0;
    ino_t inode = 0;
};
HeldFile heldLock;
HeldFile heldFolder;

// Whether the file `held` keeps open is still the one at `name`: one removed and made anew is
// another file (another lock).
bool stillAt(const HeldFile& held, const char* name) {
    struct stat info {};
    return ::stat(name, &info) == 0 && info.st_dev == held.device && info.st_ino == held.inode;
}

// The file `held` keeps open at `name`, opened anew when there is none (or a parent's). When
// `looked`, one found at the name no longer is opened anew too; otherwise the caller looks
// once it holds the lock.
int heldOpen(HeldFile& held, const char* name, int flags, bool looked) {
    const uint64_t self = processGeneration();
    struct stat info {};
    if (held.fd >= 0 && held.owner == self && (!looked || stillAt(held, name))) {
        return held.fd;
    }
    if (held.fd >= 0) {
        ::close(held.fd); // another file's now, or the parent's, inherited
    }
    held = {};
    int fd = (flags & O_CREAT) != 0 ? openOrCreate(name, flags) : openNonBlocking(name, flags);
    if (fd < 0 && (flags & O_CREAT) != 0) {
        // In a folder that cannot be written the lock file may still be there: flock takes an
        // exclusive lock through a read-only descriptor as well.
        fd = openNonBlocking(name, O_RDONLY);
    }
    if (fd < 0) {
        return -1;
    }
    if (::fstat(fd, &info) != 0 || (S_ISDIR(info.st_mode) != ((flags & O_DIRECTORY) != 0)) ||
        (!S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode))) {
        ::close(fd);
        return -1;
    }
    held = {fd, self, info.st_dev, info.st_ino};
    return fd;
}

bool lockWaiting(int fd, int& waited, int waitMilliseconds) {
    const timespec pause{0, 5 * 1000 * 1000};
    while (true) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            return true;
        }
        if ((errno != EWOULDBLOCK && errno != EINTR) || waited >= waitMilliseconds) {
            return false;
        }
        ::nanosleep(&pause, nullptr);
        waited += 5;
    }
}

} // namespace

DirectoryLock::DirectoryLock(int waitMilliseconds) {
    int waited = 0;
    // The lock file, checked once held: a lock file removed (by hand, by a cleaner) while this
    // call waited is not the lock the next process takes, so the one at the name is taken.
    while (true) {
        const int fd = heldOpen(heldLock, kLockFileName, O_RDWR | O_CREAT, false);
        if (fd < 0 || !lockWaiting(fd, waited, waitMilliseconds)) {
            return;
        }
        if (stillAt(heldLock, kLockFileName)) {
            fd_ = fd;
            break;
        }
        ::flock(fd, LOCK_UN);
        ::close(fd);
        heldLock = {};
        if (++waited >= waitMilliseconds) { // (a name removed again and again ends the wait too)
            return;
        }
    }
    // And the folder itself, which no one removes while its files are in use: a lock file
    // removed while a call holds it leaves that call's lock on a file no other process opens.
    // (A folder that cannot be read, or a file system without locks on folders, leaves the
    // lock file alone.)
    const int folder = heldOpen(heldFolder, ".", O_RDONLY | O_DIRECTORY, true);
    if (folder < 0) {
        return;
    }
    if (lockWaiting(folder, waited, waitMilliseconds)) {
        folderFd_ = folder;
    } else if (errno == EWOULDBLOCK || errno == EINTR) {
        ::flock(fd_, LOCK_UN); // another call still holds the folder
        fd_ = -1;
    }
}

DirectoryLock::~DirectoryLock() {
    if (folderFd_ >= 0) {
        ::flock(folderFd_, LOCK_UN);
    }
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
    }
}

} // namespace tarvik
