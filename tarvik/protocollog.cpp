#include "tarvik/protocollog.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace tarvik {

namespace {
std::atomic<bool> logging{false};
}

void setDebugLogging(bool on) {
    logging = on;
}

bool debugLogging() {
    return logging;
}

void writeLogLine(const std::string& text) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    char stamp[96];
    std::snprintf(stamp, sizeof stamp, "%02d/%02d/%04d %02d:%02d:%02d.%03ld ", local.tm_mday,
                  local.tm_mon + 1, local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec,
                  now.tv_nsec / 1000000);
    const std::string line = stamp + text + "\r\n";
    // One write of the whole line on a descriptor opened for appending: the line reaches the
    // file in one piece, with nothing left in a buffer of ours.
    const int fd = ::open(kProtocolLogName, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        return;
    }
    std::size_t written = 0;
    while (written < line.size()) {
        const ssize_t n = ::write(fd, line.data() + written, line.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

} // namespace tarvik
