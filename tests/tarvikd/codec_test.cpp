// The frames on the line, byte for byte, and how a byte stream is cut into them.
#include "tarvik/device/commands.h"
#include "tarvik/device/frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tarvik::device;

namespace {

// Appending one value at a time keeps zero bytes, at which a string built from a plain C literal
// would end. The cast lets values above 127 into a char.
std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int value : values) {
        out += static_cast<char>(value);
    }
    return out;
}

// 0x29B1 is the well-known check value of this CRC for the digits 1 to 9 when it starts from
// 0xFFFF. Empty input leaves that starting value unchanged.
TEST(FrameCodec, ChecksumIsCrc16Ccitt) {
    EXPECT_EQ(crc16("123456789"), 0x29B1);
    EXPECT_EQ(crc16(""), 0xFFFF);
}

// A frame is the byte 0x02, a two-byte body length, the body and a two-byte checksum, with the
// high byte of each number first. The body holds the row's fourth value in eight bytes, its first
// in two, its second in one, and then the payload. So an empty payload has length 11 (0x0B), and
// the four-byte payload of the last row makes it 15 (0x0F).
TEST(FrameCodec, EncodesFramesByteForByte) {
    // Expected bytes computed apart from this code (a CRC-16/CCITT of another implementation).
    struct Row {
        const char* label;
        Frame frame;
        std::string expected;
    } rows[] = {
        {"status without arguments",
         {0, 31, "", 0},
         bytes({0x02, 0x00, 0x0B, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1F,
                0xD5, 0xE5})},
        {"number answer",
         {0x1234, 'A', "0", 0x0102030405060708},
         bytes({0x02, 0x00, 0x0C, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x12, 0x34, 0x41,
                0x30, 0xED, 0x88})},
        {"one integer argument",
         {7, 1,
          std::string("I\0\x01"
                      "0",
                      4),
          0xFEDCBA9876543210},
         bytes({0x02, 0x00, 0x0F, 0xFE, 0xDC, 0xBA, 0x98, 0x76, 0x54, 0x32,
                0x10, 0x00, 0x07, 0x01, 0x49, 0x00, 0x01, 0x30, 0x33, 0x8B})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        const auto encoded = encodeFrame(row.frame);
        ASSERT_TRUE(encoded);
        EXPECT_EQ(hex(*encoded), hex(row.expected));
        FrameReader reader;
        // The same bytes fed to a reader must give back an equal frame and leave no further event.
        reader.push(*encoded);
        const auto event = reader.next();
        ASSERT_TRUE(event);
        EXPECT_EQ(event->kind, FrameReader::Kind::Frame);
        EXPECT_EQ(event->frame, row.frame);
        EXPECT_FALSE(reader.next());
    }
}

TEST(FrameCodec, RefusesAPayloadBeyondTheLargestFrame) {
    // The body length counts the fixed fields too, so the payload may fill only what kMinBody
    // leaves of kMaxBody. This one fits exactly; one byte more yields no frame.
    EXPECT_TRUE(encodeFrame({1, 1, std::string(kMaxBody - kMinBody, 'x')}));
    EXPECT_FALSE(encodeFrame({1, 1, std::string(kMaxBody - kMinBody + 1, 'x')}));
}

TEST(FrameCodec, ReaderFindsFramesAmongLineNoise) {
    using K = FrameReader::Kind;
    const std::string good = *encodeFrame({5, 2, "abc"});
    std::string damaged = good;
    // Index 7 lies in the eight-byte field at indexes 3 to 10, so the length stays right and only
    // the checksum fails. The reader can then skip the damaged frame whole and find the next one
    // right behind it.
    damaged[7] ^= 0x01;
    struct Row {
        const char* label;
        std::string stream;
        std::vector<K> events;
    } rows[] = {
        {"ack and nak bytes", bytes({0x06, 0x15}), {K::Ack, K::Nak}},
        {"garbage before a frame", "xy" + good, {K::Garbage, K::Garbage, K::Frame}},
        {"damaged frame then a good one", damaged + good, {K::BadChecksum, K::Frame}},
        {"length too short",
         bytes({0x02, 0x00, 0x01}) + good,
         {K::BadLength, K::Garbage, K::Garbage, K::Frame}},
        {"length beyond the largest",
         bytes({0x02, 0x10, 0x01}) + good,
         {K::BadLength, K::Garbage, K::Garbage, K::Frame}},
        {"two frames at once", good + good, {K::Frame, K::Frame}},
    };
    // A bad length gives up only the start byte, so the two length bytes come out as one garbage
    // event each. Skipping by the announced length instead could swallow the good frame that
    // follows. The lengths tried are 1, less than the fixed fields need, and 0x1001, which is
    // 4097.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        FrameReader reader;
        reader.push(row.stream);
        std::vector<K> seen;
        while (const auto event = reader.next()) {
            seen.push_back(event->kind);
        }
        EXPECT_EQ(seen, row.events);
        EXPECT_FALSE(reader.midFrame());
    }
}

TEST(FrameCodec, FrameArrivingByteByByteIsWholeOnlyAtItsLastByte) {
    const std::string good = *encodeFrame({9, 3, "payload"});
    FrameReader reader;
    // Stops one byte short of the end; the last byte is pushed after the loop and completes the
    // frame.
    for (std::size_t i = 0; i + 1 < good.size(); ++i) {
        reader.push(good.substr(i, 1));
        ASSERT_FALSE(reader.next()) << "byte " << i;
    }
    reader.push(good.substr(good.size() - 1));
    const auto event = reader.next();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, FrameReader::Kind::Frame);
    EXPECT_EQ(event->frame.payload, "payload");
}

TEST(FrameCodec, TruncatedFrameIsGivenUpAndTheNextOneFound) {
    const std::string good = *encodeFrame({9, 3, "payload"});
    FrameReader reader;
    // Six bytes are the start byte, the length and three bytes of the body, so the reader knows
    // how much is due and keeps waiting.
    reader.push(good.substr(0, 6)); // the start of a frame whose rest never comes
    EXPECT_FALSE(reader.next());
    EXPECT_TRUE(reader.midFrame());
    // The reader does not give up a partial frame by itself on next(); expire() ends the wait and
    // reports it.
    const auto given = reader.expire();
    ASSERT_TRUE(given);
    EXPECT_EQ(given->kind, FrameReader::Kind::Truncated);
    // The bytes after the abandoned start may still give events, so they are drained and the
    // reader emptied before the good frame goes in.
    while (reader.next()) {
    }
    reader.clear();
    reader.push(good);
    const auto event = reader.next();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, FrameReader::Kind::Frame);
}

TEST(FrameCodec, ArgumentsRoundTripAndDamagedOnesAreRefused) {
    // The text holds a quote, a backslash, a control byte and a byte above 127, which must come
    // back unchanged. A null text and an empty text must also stay distinct.
    const std::vector<Arg> args = {
        {ArgKind::Integer, "-12"},  {ArgKind::Text, std::string("a\"\\\x01\xE9", 5)},
        {ArgKind::NullText, ""},    {ArgKind::Pointer, "1"},
        {ArgKind::NullPointer, ""}, {ArgKind::Text, ""}};
    EXPECT_EQ(decodeArgs(encodeArgs(args)), args);
    // An empty payload is a valid list of no arguments, not a failure.
    EXPECT_EQ(decodeArgs(""), std::vector<Arg>());

    // An encoded argument is a kind letter, a two-byte length and that many bytes of text. The
    // second row announces five bytes and brings one; the null kinds must have length 0.
    struct Row {
        const char* label;
        std::string payload;
    } rows[] = {
        {"unknown kind", bytes({'Q', 0, 0})},
        {"length beyond the payload", bytes({'S', 0, 5, 'a'})},
        {"header cut short", bytes({'S', 0})},
        {"null text with text", bytes({'N', 0, 1, 'a'})},
        {"null pointer with text", bytes({'Z', 0, 1, '1'})},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        EXPECT_FALSE(decodeArgs(row.payload));
    }
}

TEST(FrameCodec, IntegersParseStrictly) {
    // An empty optional means refused. Both ends of the 32-bit range pass and 2147483648, one past
    // the top, does not; a plus sign, spaces, hexadecimal and trailing letters are refused as
    // well.
    struct Row {
        const char* text;
        std::optional<int32_t> value;
    } rows[] = {{"0", 0},
                {"-1", -1},
                {"2147483647", 2147483647},
                {"-2147483648", INT32_MIN},
                {"2147483648", {}},
                {"", {}},
                {"+1", {}},
                {"1 ", {}},
                {" 1", {}},
                {"0x10", {}},
                {"1a", {}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(parseInteger(row.text), row.value);
    }
}

TEST(FrameCodec, CommandNumbersAreStable) {
    // Numbers on the line never change: a device and a library of other versions must agree.
    struct Row {
        const char* name;
        int number;
    } rows[] = {{"ecfImpCab", 1},        {"ecfVendaItem3d", 2}, {"ecfPagamento", 8},
                {"ecfFimTransVinc", 11}, {"ecfStatusImp", 31},  {"ecfResetRAM", 49},
                {"ChangePort", 0},       {"ecfDLLVersion", 0},  {"dllActiveDebug", 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(commandNumber(row.name), row.number);
        // Several names share the number 0, so it cannot be turned back into a name.
        if (row.number != 0) {
            EXPECT_EQ(commandName(static_cast<unsigned char>(row.number)), row.name);
        }
    }
    // Numbers run from 1 to 49, so the values just outside, 0 and 50, must have no name.
    EXPECT_EQ(commandCount(), 49);
    EXPECT_TRUE(commandName(0).empty());
    EXPECT_TRUE(commandName(50).empty());
}

} // namespace
