/*
 * Serves a log's bytes at any offset, from memory or from an open file. FileSource::open checks
 * the descriptor and hands it to the object, whose destructor closes it. Each read passes its own
 * offset to pread, so reads share no file position.
 */
#include "viewer/bytesource.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ostrel {

qint64 MemorySource::read(qint64 offset, char* buffer, qint64 size) const {
    if (offset < 0 || offset >= m_bytes.size() || size <= 0)
        return 0;
    // With 10 bytes held, asking for 5 at offset 8 copies 2.
    const qint64 count = std::min<qint64>(size, m_bytes.size() - offset);
    std::memcpy(buffer, m_bytes.constData() + offset, std::size_t(count));
    return count;
}

std::unique_ptr<FileSource> FileSource::open(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    int fd;
    do {
        // Without blocking: a FIFO with no writer would hold open() for ever.
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return nullptr;
    struct stat st;
    // Only a regular file is a log: a folder, FIFO or device of that name is none.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<FileSource>(new FileSource(fd, st.st_dev, st.st_ino));
}

FileSource::~FileSource() {
    ::close(m_fd);
}

qint64 FileSource::size() const {
    struct stat st;
    if (::fstat(m_fd, &st) != 0)
        return 0;
    return S_ISREG(st.st_mode) ? qint64(st.st_size) : 0;
}

qint64 FileSource::read(qint64 offset, char* buffer, qint64 size) const {
    qint64 done = 0;
    // pread may deliver less than asked, so the loop goes on until the buffer is full or the file
    // ends.
    while (done < size) {
        const ssize_t got =
            ::pread(m_fd, buffer + done, std::size_t(size - done), off_t(offset + done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            // Bytes already copied outrank the error; -1 is returned only when nothing was read.
            return done > 0 ? done : -1;
        }
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

bool FileSource::sizeAndTime(qint64* size, qint64* mtimeNs) const {
    struct stat st;
    if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    *size = qint64(st.st_size);
    *mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return true;
}

// A renamed log still matches, while a new file under the old name does not.
bool FileSource::sameFileAs(const FileSource& other) const {
    return m_device == other.m_device && m_inode == other.m_inode;
}

} // namespace ostrel
