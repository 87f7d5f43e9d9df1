#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace ostrel {

// The bytes of a log. Reads copy into the caller's buffer, so nothing ever points into the
// file's pages: a log truncated underneath us just reads short, where a memory mapping of it
// would fault (SIGBUS) on the pages that are gone.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Size when asked; the log may grow or shrink at any time.
    virtual qint64 size() const = 0;
    // Copies up to `size` bytes from `offset`. Returns the count copied, 0 at the end, or -1
    // on a read error.
    virtual qint64 read(qint64 offset, char* buffer, qint64 size) const = 0;
};

class MemorySource : public ByteSource {
public:
    explicit MemorySource(QByteArray bytes) : m_bytes(std::move(bytes)) {}
    qint64 size() const override { return m_bytes.size(); }
    qint64 read(qint64 offset, char* buffer, qint64 size) const override;

private:
    QByteArray m_bytes;
};

class FileSource : public ByteSource {
public:
    // Opens a regular file for reading; nullptr when it cannot be opened.
    static std::unique_ptr<FileSource> open(const QString& path);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    qint64 size() const override;
    qint64 read(qint64 offset, char* buffer, qint64 size) const override;
    // Whether both refer to the same file (not merely the same name).
    bool sameFileAs(const FileSource& other) const;
    // Size and modification time (in ns) now, from one look at the file; false on failure.
    bool sizeAndTime(qint64* size, qint64* mtimeNs) const;

private:
    FileSource(int fd, dev_t device, ino_t inode) : m_fd(fd), m_device(device), m_inode(inode) {}

    int m_fd;
    dev_t m_device;
    ino_t m_inode;
};

} // namespace ostrel
