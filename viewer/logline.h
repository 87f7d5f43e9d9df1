#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstddef>
#include <cstring>
#include <vector>

namespace ostrel {

// The log is read one line at a time into a 200-byte buffer that keeps its final byte for
// the terminating NUL, so a single read never brings more than 199 bytes.
inline constexpr int kReadLimit = 199;

// A byte reads as a blank when its value, taken as a signed 8-bit number, is below 32:
// every control byte (line breaks, tabs, NUL) and every byte from 128 to 255.
constexpr bool showsAsBlank(char c) {
    return static_cast<signed char>(c) < 32;
}

inline void cleanBytes(char* data, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        if (showsAsBlank(data[i]))
            data[i] = ' ';
    }
}

// The text of one display line as it is shown: pure ASCII, same length as its bytes.
QByteArray cleanLine(QByteArrayView bytes);

// The log is read as a text-mode reader reads it: a CR LF pair is one line break, so it takes
// one character of a read. A display line holds at most kReadLimit characters, hence at most
// kLongestLine bytes (198 characters and a CR LF). A lone CR, and 0x1A, are plain bytes.
inline constexpr int kLongestLine = kReadLimit + 1;

// Length in bytes of the display line that starts at `data`, given `available` bytes up to the
// end of the log: up to and including the first line break, at most kReadLimit characters, or
// whatever is left. Zero only when nothing is left.
inline std::size_t displayLineLength(const char* data, std::size_t available) {
    const std::size_t limit = available < std::size_t(kReadLimit) ? available : kReadLimit;
    const void* nl = limit ? std::memchr(data, '\n', limit) : nullptr;
    if (nl)
        return std::size_t(static_cast<const char*>(nl) - data) + 1;
    // The last character that fits is a CR LF pair.
    if (available >= std::size_t(kLongestLine) && data[kReadLimit - 1] == '\r' &&
        data[kReadLimit] == '\n')
        return kLongestLine;
    return limit;
}

// Every display line of a whole log, cleaned, in file order. The reference rule the index
// reproduces; also handy for small logs.
std::vector<QByteArray> displayLines(QByteArrayView log);

} // namespace ostrel
