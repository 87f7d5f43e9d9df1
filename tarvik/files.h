// How the library touches the files of its working directory. Every name may hold anything a
// person or another program put there: a dangling link, a FIFO, a device, a huge file. Files
// are opened without blocking and only regular files are read or written; what is read whole
// has a size bound; a dangling link is never taken for a missing file.
#ifndef TARVIK_FILES_H
#define TARVIK_FILES_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarvik {

enum class ReadResult { Read, Missing, Refused };

// Reads a regular file whole. Missing only when nothing at all stands at `path` (not even a
// link); Refused for anything else that cannot be read: not a regular file, larger than
// `limit`, a link to nowhere, a read error.
ReadResult readRegularFile(const std::string& path, std::size_t limit, std::string& content);

// Opens (creating it when nothing stands at the name) a regular file for writing without
// blocking and without truncating it; -1 when the name holds anything but a regular file (a
// link to nowhere too: its target is never created) or cannot be opened.
int openRegularForWriting(const std::string& path, bool append);
// Opens an existing regular file for reading and writing without blocking (a link to one is
// followed); -1 when there is none or it cannot be opened.
int openRegularForUpdate(const std::string& path);

// Whether `path` names one of the library's own files in the working directory: the same file
// (device and inode) or, for one that does not exist yet, the same name in this folder.
bool isOwnFile(const std::string& path);

// A file's kind, identity and size, looked at without asking for its times. Asking for a
// file's times makes the kernel give its next change a fine-grained time, which moves the times
// of every file changed after it, the journal's among them: then each record's write changes
// the journal's inode, and its flush costs a good part more. The files written at every call
// (the journal, the paper roll) are looked at this way only.
struct FileShape {
    bool regular = false;
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    bool operator==(const FileShape&) const = default;
};
// False when nothing can be looked at (errno tells why); `fd` < 0 looks at `path`.
bool shapeOf(int fd, const char* path, FileShape& out);

// Files put aside are named `base`, `base.2`, `base.3`, ... (the n-th of them), none replacing
// one put aside before: how many of those names are taken, counted from the first (something
// stands at each, a link to nowhere too), and the first free one.
std::string asideNameAt(const std::string& base, int n);
int takenAsideNames(const std::string& base);
std::string freeName(const std::string& base);

// Writes all of `text` at the descriptor's position; false on any error.
bool writeAll(int fd, const std::string& text);
// Writes all of `text` at `offset` (the descriptor must not be in append mode).
bool writeAllAt(int fd, std::string_view text, int64_t offset);
// Reads `count` bytes at `offset`; false when the file holds fewer.
bool readAllAt(int fd, int64_t offset, std::size_t count, std::string& out);

// The exclusive lock that makes the calls of every process on one working directory run one
// after another: the lock file (checked to be the file at its name once locked) and the folder
// itself. Waits at most `waitMilliseconds` for a call of another process to finish. Both stay
// open between calls, for the calls of one process at a time.
class DirectoryLock {
public:
    explicit DirectoryLock(int waitMilliseconds);
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
    int folderFd_ = -1;
};

inline constexpr const char* kLockFileName = "tarvik_estado.txt.trava";

// Changes in a child process made by fork: descriptors kept open between calls belong to the
// process that opened them, and a child opens its own. (Cheaper than asking for the process id
// at every call.)
uint64_t processGeneration();

} // namespace tarvik

#endif
