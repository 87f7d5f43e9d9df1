/*
 * Builds the line's frames and finds them again in a stream of bytes that may be damaged. On the
 * way out, encodeArgs packs arguments into a payload and encodeFrame adds length and checksum. On
 * the way in, FrameReader collects pushed bytes in one buffer, and next() judges only its front,
 * taking off what it reports. decodeArgs and parseInteger then check a payload strictly and give
 * nothing rather than a partial result.
 */
#include "tarvik/device/frame.h"

#include <charconv>

namespace tarvik::device {

uint16_t crc16(std::string_view bytes) {
    uint16_t crc = 0xFFFF;
    for (unsigned char byte : bytes) {
        // Each byte enters at the top of the register, so the bit tested and shifted out below is
        // the oldest one.
        crc ^= static_cast<uint16_t>(byte << 8);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 0x8000) ? static_cast<uint16_t>((crc << 1) ^ 0x1021)
                                 : static_cast<uint16_t>(crc << 1);
        }
    }
    return crc;
}

namespace {

void put16(std::string& out, unsigned value) {
    out += static_cast<char>((value >> 8) & 0xFF);
    out += static_cast<char>(value & 0xFF);
}

unsigned get16(std::string_view bytes, std::size_t at) {
    // Without the unsigned casts a byte from 0x80 up could be sign-extended and spoil the other
    // half. The caller must have checked that at + 1 is inside.
    return static_cast<unsigned>(static_cast<unsigned char>(bytes[at])) << 8 |
           static_cast<unsigned char>(bytes[at + 1]);
}

void put64(std::string& out, uint64_t value) {
    for (int shift = 56; shift >= 0; shift -= 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

uint64_t get64(std::string_view bytes, std::size_t at) {
    uint64_t value = 0;
    for (std::size_t i = 0; i < 8; ++i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

} // namespace

std::optional<std::string> encodeFrame(const Frame& frame) {
    const std::size_t length = kMinBody + frame.payload.size();
    // The payload may hold at most 4096 - 11 = 4085 bytes.
    if (length > kMaxBody) {
        return std::nullopt;
    }
    // The start byte stays out of this string because the checksum does not cover it.
    std::string covered;
    covered.reserve(length + 2);
    put16(covered, static_cast<unsigned>(length));
    put64(covered, frame.client);
    put16(covered, frame.seq);
    covered += static_cast<char>(frame.command);
    covered += frame.payload;
    std::string out(1, static_cast<char>(kStx));
    out += covered;
    put16(out, crc16(covered));
    return out;
}

std::string encodeArgs(const std::vector<Arg>& args) {
    std::string out;
    for (const Arg& arg : args) {
        // A Text "ab" becomes 53 00 02 61 62.
        out += static_cast<char>(arg.kind);
        put16(out, static_cast<unsigned>(arg.text.size()));
        out += arg.text;
    }
    return out;
}

// An empty payload gives an empty list, not nothing. Only the packing is checked here; the digits
// of an Integer are left to parseInteger.
std::optional<std::vector<Arg>> decodeArgs(std::string_view payload) {
    std::vector<Arg> args;
    std::size_t at = 0;
    while (at < payload.size()) {
        if (payload.size() - at < 3) {
            return std::nullopt;
        }
        const auto kind = static_cast<ArgKind>(payload[at]);
        const std::size_t length = get16(payload, at + 1);
        at += 3;
        // Since at never passes the size, the subtraction cannot wrap, and text may be empty at
        // the very end.
        if (length > payload.size() - at) {
            return std::nullopt;
        }
        const std::string_view text = payload.substr(at, length);
        at += length;
        switch (kind) {
        case ArgKind::Integer:
        case ArgKind::Pointer:
        case ArgKind::Text:
            break;
        case ArgKind::NullText:
        case ArgKind::NullPointer:
            if (!text.empty()) {
                return std::nullopt;
            }
            break;
        default:
            return std::nullopt;
        }
        args.push_back({kind, std::string(text)});
    }
    return args;
}

std::optional<int32_t> parseInteger(std::string_view text) {
    if (text.empty() || text.front() == '+') {
        return std::nullopt;
    }
    int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first foreign character, so "12a" is caught by end, while 2147483648
    // is caught by error.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

void FrameReader::push(std::string_view bytes) {
    buffer_.append(bytes);
}

// Hands out at most one event per call, so callers repeat it until it gives nothing, which means
// that more bytes are needed.
std::optional<FrameReader::Event> FrameReader::next() {
    if (buffer_.empty()) {
        return std::nullopt;
    }
    const auto first = static_cast<unsigned char>(buffer_[0]);
    if (first != kStx) {
        buffer_.erase(0, 1);
        return Event{first == kAck ? Kind::Ack : first == kNak ? Kind::Nak : Kind::Garbage, {}};
    }
    if (buffer_.size() < 3) {
        return std::nullopt;
    }
    const std::size_t length = get16(buffer_, 1);
    if (length < kMinBody || length > kMaxBody) {
        // Only the start byte goes: it may have been a stray 0x02, and a real frame may begin in
        // the bytes after it.
        buffer_.erase(0, 1);
        return Event{Kind::BadLength, {}};
    }
    // Start byte, length field, body and checksum: 16 bytes for a frame without payload.
    const std::size_t whole = 1 + 2 + length + 2;
    if (buffer_.size() < whole) {
        return std::nullopt;
    }
    // This view points into buffer_, so it must not be used after the erase below.
    const std::string_view covered = std::string_view(buffer_).substr(1, 2 + length);
    const bool good = crc16(covered) == get16(buffer_, whole - 2);
    Event event{good ? Kind::Frame : Kind::BadChecksum, {}};
    if (good) {
        // The offsets follow the layout: 1 + 2 = 3 for the client, 3 + 8 = 11 for the sequence,
        // then 13 and 14.
        event.frame.client = get64(buffer_, 3);
        event.frame.seq = static_cast<uint16_t>(get16(buffer_, 11));
        event.frame.command = static_cast<unsigned char>(buffer_[13]);
        event.frame.payload = buffer_.substr(14, length - kMinBody);
    }
    buffer_.erase(0, whole);
    return event;
}

std::optional<FrameReader::Event> FrameReader::expire() {
    if (buffer_.empty()) {
        return std::nullopt;
    }
    // Called once next() gives nothing, this drops a start byte; the bytes behind it are looked at
    // afresh by the following next().
    buffer_.erase(0, 1);
    return Event{Kind::Truncated, {}};
}

std::string hex(std::string_view bytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(bytes.size() * 3);
    for (unsigned char byte : bytes) {
        if (!out.empty()) {
            out += ' ';
        }
        out += digits[byte >> 4];
        out += digits[byte & 0x0F];
    }
    return out;
}

} // namespace tarvik::device
