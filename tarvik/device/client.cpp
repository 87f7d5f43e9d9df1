#include "tarvik/device/client.h"

#include "tarvik/device/commands.h"
#include "tarvik/device/frame.h"
#include "tarvik/device/line.h"
#include "tarvik/errors.h"
#include "tarvik/files.h"
#include "tarvik/protocollog.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <poll.h>
#include <random>
#include <sys/file.h>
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
    uint64_t owner = 0; // processGeneration() of the process that opened it (a child opens its own)
    uint64_t client = 0; // the identity chosen at opening
    void close() {
        if (fd >= 0) {
            ::close(fd);
        }
        fd = -1;
        path.clear();
    }
} line;

std::random_device randomSource;

uint64_t randomIdentity() {
    uint64_t value = 0;
    while (value == 0) {
        value = static_cast<uint64_t>(randomSource()) << 32 | randomSource();
    }
    return value;
}

uint16_t sequence = static_cast<uint16_t>(randomSource());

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

bool isOpen(const std::string& path, int baud) {
    return line.fd >= 0 && line.path == path && line.baud == baud &&
           line.owner == processGeneration();
}

bool ensureOpen(const std::string& path, int baud) {
    if (isOpen(path, baud)) {
        return true;
    }
    // A descriptor inherited through fork shares the parent's lock: the child's copy is closed
    // (the parent's stays open) and the child opens the line as a client of its own.
    line.close();
    line.fd = openLine(path, baud);
    line.path = path;
    line.baud = baud;
    line.owner = processGeneration();
    line.client = randomIdentity();
    return line.fd >= 0;
}

// Only one client reads the terminal during an exchange: another's reading or flushing would
// take its ACK and answer. The lock is held from the first transmission to the answer; one held
// longer than a whole call of another client takes is off line (nothing was sent).
class LineLock {
public:
    LineLock(int fd, int waitMilliseconds) : fd_(fd) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(waitMilliseconds);
        // Other clients release the line for moments only, between their calls: it is tried
        // every millisecond, so that a waiting client is not starved by busy ones.
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if ((errno != EWOULDBLOCK && errno != EINTR) || Clock::now() >= deadline) {
                fd_ = -1;
                return;
            }
            ::poll(nullptr, 0, 1);
        }
    }
    LineLock(const LineLock&) = delete;
    LineLock& operator=(const LineLock&) = delete;
    ~LineLock() { release(); }
    bool held() const { return fd_ >= 0; }
    void release() {
        if (fd_ >= 0) {
            ::flock(fd_, LOCK_UN);
        }
        fd_ = -1;
    }

private:
    int fd_;
};

enum class Attempt { Answered, Silent, Garbled, LineLost };

// The device's answer frame read as an answer to a call that expects `expected`; nothing for an
// answer of the wrong kind or a malformed one, which is as good as a damaged frame.
std::optional<Reply> replyOf(const Frame& answer, Answer expected) {
    if (answer.command == kAnswerText) {
        if (expected != Answer::Text || answer.payload.find('\0') != std::string::npos) {
            return std::nullopt;
        }
        return Reply{err::Ok, answer.payload};
    }
    const bool kindFits = answer.command == kAnswerRefused ||
                          (answer.command == kAnswerNumber && expected == Answer::Number);
    const std::optional<int32_t> number = parseInteger(answer.payload);
    // A refusal with number 0 would read as a success.
    if (!kindFits || !number || (answer.command == kAnswerRefused && *number == 0)) {
        return std::nullopt;
    }
    return Reply{*number, {}};
}

struct Waits {
    int ack = 0;
    int answer = 0;
};

// One transmission of the frame and the wait for its answer. `sent` becomes true once the whole
// frame went out: from then on the device may have run it.
Attempt transmit(const std::string& frame, uint16_t seq, Answer expected, const Waits& waits,
                 Reply& reply, bool& sent) {
    // What an earlier call left behind (a late answer, a repetition) is not this call's answer.
    ::tcflush(line.fd, TCIFLUSH);
    logBytes("->", frame);
    if (!writeAll(line.fd, frame, waits.ack)) {
        return Attempt::LineLost;
    }
    sent = true;
    FrameReader reader;
    bool garbled = false;
    Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(waits.ack);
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
                deadline = Clock::now() + std::chrono::milliseconds(waits.answer);
                break;
            case FrameReader::Kind::Nak:
                // The device got our frame damaged: send it again at once.
                return Attempt::Garbled;
            case FrameReader::Kind::Frame: {
                if (event->frame.client != line.client || event->frame.seq != seq) {
                    break; // another client's answer, or one to an earlier frame of ours
                }
                const std::optional<Reply> answer = replyOf(event->frame, expected);
                if (!answer) {
                    return Attempt::Garbled;
                }
                reply = *answer;
                return Attempt::Answered;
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

Reply call(const char* name, std::initializer_list<LogArg> args, Answer expected) {
    const unsigned char command = commandNumber(name);
    if (command == 0) {
        return {err::InvalidCommand, {}};
    }
    std::vector<Arg> fields;
    for (const LogArg& arg : args) {
        fields.push_back(argumentOf(arg));
    }
    const std::string payload = encodeArgs(fields);
    if (!encodeFrame({0, command, payload, 0})) {
        return {err::WrongParameter, {}}; // arguments longer than a frame carries
    }
    const std::string path = configuredPath();
    const int baud = setting("TARVIK_BAUD", kDefaultBaud, 1, 4000000);
    const Waits waits{setting("TARVIK_ACK_MS", 500, 1, 600000),
                      setting("TARVIK_ANSWER_MS", 3000, 1, 600000)};
    // As long as another client's whole call may take.
    const int lockWait = kAttempts * (waits.ack + waits.answer);
    const uint16_t seq = sequence++;
    bool reopened = !isOpen(path, baud);
    bool sent = false;
    bool garbled = false;
    for (int attempt = 0; attempt < kAttempts;) {
        if (!ensureOpen(path, baud)) {
            line.close();
            return {err::Offline, {}};
        }
        LineLock lock(line.fd, lockWait);
        if (!lock.held()) {
            return {err::Offline, {}};
        }
        // The identity is the line's: a line opened anew (nothing sent yet) brings a new one.
        // (Its width is fixed: the frame fits, as the same arguments did above.)
        const std::string frame = *encodeFrame({seq, command, payload, line.client});
        Attempt outcome = Attempt::Silent;
        for (; attempt < kAttempts; ++attempt) {
            Reply reply;
            outcome = transmit(frame, seq, expected, waits, reply, sent);
            if (outcome == Attempt::Answered) {
                return reply;
            }
            if (outcome == Attempt::LineLost) {
                break;
            }
            garbled = garbled || outcome == Attempt::Garbled;
        }
        if (outcome != Attempt::LineLost) {
            break;
        }
        lock.release();
        line.close();
        // A frame that went out may have run: it is not sent again, maybe to another device
        // (restarted behind the same name) that has no memory of its answer.
        if (sent) {
            return {err::Checksum, {}};
        }
        // The terminal kept from an earlier call went away (the device was restarted, maybe
        // behind the same name): opened anew once, otherwise the device is off line.
        if (reopened) {
            return {err::Offline, {}};
        }
        reopened = true;
    }
    // A frame that went out and got no intelligible answer may have run: never "off line".
    return {sent || garbled ? err::Checksum : err::Offline, {}};
}

} // namespace tarvik::device
