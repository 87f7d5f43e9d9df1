// A fake printer device for the library's tests: it serves a pseudo-terminal (whose path it
// prints), acknowledges every intact frame and answers each with one fixed answer, of a kind the
// test chooses, however wrong for the request, until it is ended.
//
//   tarvik_fake_device KIND PAYLOAD_HEX same|other
//
// KIND is the answer frame's command (A, T or E); PAYLOAD_HEX its payload in hexadecimal (a NUL
// can be sent, "-" for none); "other" answers under another client's identity.
#include "tarvik/device/frame.h"
#include "tarvik/device/line.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <unistd.h>

using namespace tarvik::device;

namespace {

std::string fromHex(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        out += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 || std::string(argv[1]).size() != 1) {
        std::fputs("uso: tarvik_fake_device TIPO CARGA_HEX same|other\n", stderr);
        return 2;
    }
    const auto kind = static_cast<unsigned char>(argv[1][0]);
    const std::string payload = std::string(argv[2]) == "-" ? std::string() : fromHex(argv[2]);
    const bool otherClient = std::string(argv[3]) == "other";
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    char slave[256];
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0 ||
        ::ptsname_r(master, slave, sizeof slave) != 0) {
        return 1;
    }
    // Kept open, so that the client's closing is no hang-up.
    const int keeper = ::open(slave, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (keeper < 0 || !configureLine(keeper, kDefaultBaud)) {
        return 1;
    }
    std::printf("%s\n", slave);
    std::fflush(stdout);
    FrameReader reader;
    char buffer[512];
    for (;;) {
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0) {
            return 0;
        }
        reader.push(std::string_view(buffer, static_cast<std::size_t>(n)));
        while (const auto event = reader.next()) {
            if (event->kind != FrameReader::Kind::Frame) {
                continue;
            }
            const Frame& request = event->frame;
            std::string reply(1, static_cast<char>(kAck));
            reply += encodeFrame({request.seq, kind, payload,
                                  otherClient ? request.client ^ 1 : request.client})
                         .value_or("");
            if (::write(master, reply.data(), reply.size()) < 0) {
                return 1;
            }
        }
    }
}
