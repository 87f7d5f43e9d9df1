/*
 * Opens and sets up a terminal so that binary frames pass through it unchanged, and writes to it
 * without blocking for good. openLine relies on configureLine, which relies on speedOf to turn a
 * number into a termios rate.
 */
#include "tarvik/device/line.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace tarvik::device {

namespace {

speed_t speedOf(int baud) {
    switch (baud) {
    case 9600:
        return B9600;
    case 19200:
        return B19200;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    case 115200:
        return B115200;
    case 230400:
        return B230400;
    default:
        // B0 marks an unknown rate; termios takes it as an order to hang up, so configureLine must
        // refuse it before setting anything.
        return B0;
    }
}

} // namespace

bool knownBaud(int baud) {
    return speedOf(baud) != B0;
}

bool configureLine(int fd, int baud) {
    const speed_t speed = speedOf(baud);
    termios settings{};
    if (speed == B0 || ::tcgetattr(fd, &settings) != 0) {
        return false;
    }
    ::cfmakeraw(&settings);
    // CSIZE is a mask of several bits, cleared first so that CS8 is not mixed with an older size.
    settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    settings.c_cflag |= CS8 | CLOCAL | CREAD;
    // With software flow control on, bytes 0x11 and 0x13 inside a frame would be swallowed as
    // signals.
    settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    return ::cfsetispeed(&settings, speed) == 0 && ::cfsetospeed(&settings, speed) == 0 &&
           ::tcsetattr(fd, TCSANOW, &settings) == 0;
}

int openLine(const std::string& path, int baud) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    if (!::isatty(fd) || !configureLine(fd, baud)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool writeAll(int fd, const std::string& bytes, int timeoutMilliseconds) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 && errno != EAGAIN) {
            return false;
        }
        // The queue is full. The timeout begins anew at each such wait, and a false result may
        // leave part of the bytes written.
        pollfd waiting{fd, POLLOUT, 0};
        if (::poll(&waiting, 1, timeoutMilliseconds) <= 0) {
            return false;
        }
    }
    return true;
}

} // namespace tarvik::device
