// A log of bare line breaks, one line per byte, of any size without memory or disk behind it:
// more lines than an int counts at a few gigabytes.
#ifndef OSTREL_TESTS_BREAKSSOURCE_H
#define OSTREL_TESTS_BREAKSSOURCE_H

#include "viewer/bytesource.h"

#include <algorithm>
#include <cstring>

class BreaksSource : public ostrel::ByteSource {
public:
    explicit BreaksSource(qint64 size) : m_size(size) {}
    qint64 size() const override { return m_size; }
    qint64 read(qint64 offset, char* buffer, qint64 size) const override {
        const qint64 count = std::clamp<qint64>(m_size - offset, 0, size);
        std::memset(buffer, '\n', std::size_t(count));
        return count;
    }

private:
    qint64 m_size;
};

#endif
