// A serial line (or a pseudo-terminal standing for one) in raw mode, 8 data bits, no parity,
// one stop bit, at a standard rate.
#ifndef TARVIK_DEVICE_LINE_H
#define TARVIK_DEVICE_LINE_H

#include <string>

namespace tarvik::device {

inline constexpr int kDefaultBaud = 115200;

// Whether `baud` is one of the rates the line settings know (9600 to 230400).
bool knownBaud(int baud);
// Raw 8N1 at `baud` on the terminal `fd`; false when it is no terminal or refuses.
bool configureLine(int fd, int baud);
// Opens the terminal at `path` for reading and writing without making it the controlling
// terminal, non-blocking, and configures it; -1 when that fails (also for a file that is no
// terminal).
int openLine(const std::string& path, int baud);
// Writes everything, waiting for room while the terminal's queue is full; false on an error.
bool writeAll(int fd, const std::string& bytes, int timeoutMilliseconds);

} // namespace tarvik::device

#endif
