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
    const qint64 count = std::min<qint64>(size, m_bytes.size() - offset);
    std::memcpy(buffer, m_bytes.constData() + offset, std::size_t(count));
    return count;
}

std::unique_ptr<FileSource> FileSource::open(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    int fd;
    do {
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return nullptr;
    struct stat st;
    // A folder of that name is no log; anything else readable is read as one.
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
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
    while (done < size) {
        const ssize_t got =
            ::pread(m_fd, buffer + done, std::size_t(size - done), off_t(offset + done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return done > 0 ? done : -1;
        }
        if (got == 0)
            break;
        done += got;
    }
    return done;
}

bool FileSource::sameFileAs(const FileSource& other) const {
    return m_device == other.m_device && m_inode == other.m_inode;
}

} // namespace ostrel
