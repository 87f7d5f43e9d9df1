/*
 * Carries one order to the daemon over its Unix socket and collects the answer until the daemon
 * closes the connection.
 */
#include "tarvik/device/controlsocket.h"

#include <cstring>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace tarvik::device {

std::optional<std::string> askDaemon(const std::string& folder, const std::string& order) {
    const std::string path = folder + "/" + kControlSocketName;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path must fit with its terminating zero, hence >= and the + 1 in the copy.
    if (path.size() >= sizeof address.sun_path) {
        return std::nullopt;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return std::nullopt;
    }
    // Five seconds for each send or read, not for the whole exchange.
    const timeval wait{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    std::optional<std::string> reply;
    const std::string line = order + "\n";
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::send(fd, line.data(), line.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(line.size())) {
        std::string text;
        char buffer[512];
        ssize_t n = 0;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
        }
        // Only an orderly close makes the text an answer, even an empty one; after a timeout or
        // error the part already read is dropped.
        if (n == 0) {
            reply = text;
        }
    }
    ::close(fd);
    return reply;
}

} // namespace tarvik::device
