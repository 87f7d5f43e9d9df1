#include "tarvik/protocollog.h"

#include "tarvik/files.h"

#include <atomic>
#include <cstdio>
#include <ctime>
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
    // Anything but a regular file at the log's name (a FIFO nobody reads) is left alone: the
    // call goes on without its log line rather than wait.
    const int fd = openRegularForWriting(kProtocolLogName, true);
    if (fd < 0) {
        return;
    }
    writeAll(fd, line);
    ::close(fd);
}

} // namespace tarvik
