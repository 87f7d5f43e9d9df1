#include "tarvik/device/client.h"

#include "tarvik/device/commands.h"
#include "tarvik/device/frame.h"
#include "tarvik/device/line.h"
#include "tarvik/errors.h"
#include "tarvik/protocollog.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <poll.h>
#include <random>
#include <termios.h>
#include <unistd.h>

namespace tarvik::device {

namespace {

using Clock = std::chrono::steady_clock;

std::atomic<int> selectedPort{0};

// The open line, kept between calls as a driver keeps its port; calls are serialised by the
// session, so nothing here needs a lock of its own.
struct OpenLine {
    int fd = -1;
    std::string path;
    int baud = 0;
    void close() {
        if (fd >= 0) {
            ::close(fd);
        }
        fd = -1;
        path.clear();
    }
} line;

uint16_t sequence = [] {
    // Another client on the same device starts elsewhere, so that the device does not take its
    // first frames for repetitions of ours.
    std::random_device random;
    return static_cast<uint16_t>(random());
}();

std::string configuredPath() {
    const char* value = std::getenv(selectedPort == 1 ? "TARVIK_COM2" : "TARVIK_COM1");
    return value == nullptr ? std::string() : std::string(value);
}

int setting(const char* name, int fallback, int low, int high) {
    const char* value = std::getenv(name);
    if (value == nullptr) {
        return fallback;
    }
    const std::optional<int32_t> number = parseInteger(value);
    return number && *number >= low && *number <= high ? *number : fallback;
}

void logBytes(const char* direction, std::string_view bytes) {
    if (debugLogging() && !bytes.empty()) {
        writeLogLine(std::string(direction) + " " + hex(bytes));
    }
}

// The argument as the caller passed it, recovered from its log form: integers in decimal,
// texts quoted with their quotes, backslashes and control characters escaped.
Arg argumentOf(const LogArg& arg) {
    if (arg.byPointer) {
        return arg.pointer == nullptr ? Arg{ArgKind::NullPointer, {}}
                                      : Arg{ArgKind::Pointer, std::to_string(*arg.pointer)};
    }
    const std::string& text = arg.text;
    if (text.empty() || text.front() != '"') {
        return text == "NULL" ? Arg{ArgKind::NullText, {}} : Arg{ArgKind::Integer, text};
    }
    std::string out;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
        } else if (text[i + 1] == 'x' && i + 3 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
            i += 3;
        } else {
            out += text[++i];
        }
    }
    return {ArgKind::Text, out};
}

bool ensureOpen(const std::string& path, int baud) {
    if (line.fd >= 0 && line.path == path && line.baud == baud) {
        return true;
    }
    line.close();
    line.fd = openLine(path, baud);
    line.path = path;
    line.baud = baud;
    return line.fd >= 0;
}

enum class Attempt { Answered, Silent, Garbled, LineLost };

// One transmission of the frame and the wait for its answer.
Attempt transmit(const std::string& frame, uint16_t seq, Reply& reply) {
    const int ackWait = setting("TARVIK_ACK_MS", 500, 1, 600000);
    const int answerWait = setting("TARVIK_ANSWER_MS", 3000, 1, 600000);
    // What an earlier call left behind (a late answer, a repetition) is not this call's answer.
    ::tcflush(line.fd, TCIFLUSH);
    logBytes("->", frame);
    if (!writeAll(line.fd, frame, ackWait)) {
        return Attempt::LineLost;
    }
    FrameReader reader;
    bool garbled = false;
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(ackWait);
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd waiting{line.fd, POLLIN, 0};
        const int ready =
            left.count() > 0 ? ::poll(&waiting, 1, static_cast<int>(left.count()) + 1) : 0;
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return garbled ? Attempt::Garbled : Attempt::Silent;
        }
        char buffer[512];
        const ssize_t n = ::read(line.fd, buffer, sizeof buffer);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            continue;
        }
        if (n <= 0) {
            return Attempt::LineLost;
        }
        logBytes("<-", std::string_view(buffer, static_cast<std::size_t>(n)));
        reader.push(std::string_view(buffer, static_cast<std::size_t>(n)));
        while (const auto event = reader.next()) {
            switch (event->kind) {
            case FrameReader::Kind::Ack:
                deadline = Clock::now() + std::chrono::milliseconds(answerWait);
                break;
            case FrameReader::Kind::Nak:
                // The device got our frame damaged: send it again at once.
                return Attempt::Garbled;
            case FrameReader::Kind::Frame: {
                if (event->frame.seq != seq) {
                    break; // the answer to an earlier frame, repeated
                }
                const Frame& answer = event->frame;
                if (answer.command == kAnswerText) {
                    reply = {err::Ok, answer.payload};
                    return Attempt::Answered;
                }
                const std::optional<int32_t> number = parseInteger(answer.payload);
                if (number &&
                    (answer.command == kAnswerNumber || answer.command == kAnswerRefused)) {
                    reply = {*number, {}};
                    return Attempt::Answered;
                }
                garbled = true;
                break;
            }
            case FrameReader::Kind::BadChecksum:
                // Our answer arrived damaged: asking again brings it back from the device's
                // memory of its last answers, without running the command a second time.
                return Attempt::Garbled;
            default:
                garbled = true;
                break;
            }
        }
    }
}

} // namespace

void selectPort(int port) {
    selectedPort = port;
}

bool attached() {
    return !configuredPath().empty();
}

Reply call(const char* name, std::initializer_list<LogArg> args) {
    const unsigned char command = commandNumber(name);
    if (command == 0) {
        return {err::InvalidCommand, {}};
    }
    std::vector<Arg> fields;
    for (const LogArg& arg : args) {
        fields.push_back(argumentOf(arg));
    }
    const uint16_t seq = sequence++;
    const std::optional<std::string> frame = encodeFrame({seq, command, encodeArgs(fields)});
    if (!frame) {
        return {err::WrongParameter, {}}; // arguments longer than a frame carries
    }
    const std::string path = configuredPath();
    const int baud = setting("TARVIK_BAUD", kDefaultBaud, 1, 4000000);
    const bool wasOpen = line.fd >= 0 && line.path == path && line.baud == baud;
    if (!ensureOpen(path, baud)) {
        line.close();
        return {err::Offline, {}};
    }
    bool garbled = false;
    bool reopened = !wasOpen;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        Reply reply;
        switch (transmit(*frame, seq, reply)) {
        case Attempt::Answered:
            return reply;
        case Attempt::Garbled:
            garbled = true;
            break;
        case Attempt::Silent:
            break;
        case Attempt::LineLost:
            // The terminal kept from an earlier call went away (the device was restarted, maybe
            // behind the same name): opened anew once, otherwise the device is off line.
            line.close();
            if (reopened || !ensureOpen(path, baud)) {
                line.close();
                return {err::Offline, {}};
            }
            reopened = true;
            --attempt;
            break;
        }
    }
    return {garbled ? err::Checksum : err::Offline, {}};
}

} // namespace tarvik::device
