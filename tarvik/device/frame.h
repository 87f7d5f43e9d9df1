// The framed byte protocol between the driver library and the printer device on a serial line.
//
//   STX  LEN(2)  CLIENT(8)  SEQ(2)  CMD  PAYLOAD...  CRC(2)
//
// LEN counts CLIENT, SEQ, CMD and PAYLOAD; numbers are big-endian; CRC is CRC-16/CCITT
// (polynomial 0x1021, start 0xFFFF) over LEN, CLIENT, SEQ, CMD and PAYLOAD. CLIENT is the
// identity a client chose when it opened the line, repeated in the device's answers, so that
// several clients of one device never take each other's answers. Outside frames the device
// sends single bytes: ACK when a frame arrived intact, NAK when one did not.
#ifndef TARVIK_DEVICE_FRAME_H
#define TARVIK_DEVICE_FRAME_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik::device {

inline constexpr unsigned char kStx = 0x02;
inline constexpr unsigned char kAck = 0x06;
inline constexpr unsigned char kNak = 0x15;
// The largest LEN either side accepts; anything above is a damaged or hostile frame.
inline constexpr std::size_t kMaxBody = 4096;
// CLIENT, SEQ and CMD.
inline constexpr std::size_t kMinBody = 11;

// Commands of the answers (requests use the command numbers of commands.h, all below these).
inline constexpr unsigned char kAnswerNumber = 'A';  // payload: the answer number in decimal
inline constexpr unsigned char kAnswerText = 'T';    // payload: the status text
inline constexpr unsigned char kAnswerRefused = 'E'; // payload: the error number in decimal

struct Frame {
    uint16_t seq = 0;
    unsigned char command = 0;
    std::string payload;
    uint64_t client = 0;
    bool operator==(const Frame&) const = default;
};

uint16_t crc16(std::string_view bytes);
// The bytes on the line; a payload that would make LEN exceed kMaxBody gives nothing.
std::optional<std::string> encodeFrame(const Frame& frame);

// One argument of a request: its kind and its text.
enum class ArgKind : unsigned char {
    Integer = 'I',     // a 32-bit integer in decimal
    Text = 'S',        // a text (no NUL)
    NullText = 'N',    // a text pointer that was NULL
    Pointer = 'P',     // the integer a pointer argument points to, in decimal
    NullPointer = 'Z', // a pointer argument that was NULL
};
struct Arg {
    ArgKind kind = ArgKind::Text;
    std::string text;
    bool operator==(const Arg&) const = default;
};
// Each argument is KIND LEN(2) TEXT.
std::string encodeArgs(const std::vector<Arg>& args);
// Nothing when the payload is not a clean sequence of arguments (unknown kind, a length beyond
// the payload, bytes left over, text in a null argument).
std::optional<std::vector<Arg>> decodeArgs(std::string_view payload);
// A decimal 32-bit integer with an optional minus sign and nothing else.
std::optional<int32_t> parseInteger(std::string_view text);

// Splits a byte stream into frames and the single bytes between them. Bytes are pushed as they
// arrive; next() hands out what is complete.
class FrameReader {
public:
    enum class Kind {
        Frame,       // a whole frame with a good checksum
        Ack,         // an ACK byte outside a frame
        Nak,         // a NAK byte outside a frame
        Garbage,     // a byte that starts nothing
        BadChecksum, // a whole frame whose checksum failed (its bytes are skipped)
        BadLength,   // a start byte followed by a length out of range (the start byte is skipped)
        Truncated,   // a frame that stopped arriving (see expire)
    };
    struct Event {
        Kind kind;
        Frame frame;
    };

    void push(std::string_view bytes);
    std::optional<Event> next();
    // A frame begun but not completed is given up: its start byte is skipped, so that a frame
    // following it is still found.
    std::optional<Event> expire();
    bool midFrame() const { return !buffer_.empty(); }
    void clear() { buffer_.clear(); }

private:
    std::string buffer_;
};

// "02 00 0A ..." for the protocol log.
std::string hex(std::string_view bytes);

} // namespace tarvik::device

#endif
