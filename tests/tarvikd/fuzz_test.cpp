// Random and mutated frames fed to the device. Garbage and damaged frames must be dropped or
// answered with NAK and never change the printer; intact frames with mutated commands and
// arguments must each get one well-formed answer. Runs a bounded number of inputs in the test
// suite (TARVIKD_FUZZ_SEED and TARVIKD_FUZZ_INPUTS choose others for long runs).
#include "tarvik/device/device.h"
#include "tarvik/device/frame.h"
#include "tests/tarvik/seededrandom.h"
#include "tests/tarvik/workdir.h"
#include "tests/tarvikd/requests.h"

#include <tarvik.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

using namespace tarvik::device;

namespace {

class Generator : public SeededRandom {
public:
    using SeededRandom::SeededRandom;

    std::string randomBytes() {
        std::string out(static_cast<std::size_t>(below(300)), '\0');
        for (char& byte : out) {
            // Start bytes, ACK and NAK often, so that the reader meets them everywhere.
            const int pick = below(10);
            byte = static_cast<char>(pick == 0   ? kStx
                                     : pick == 1 ? kAck
                                     : pick == 2 ? kNak
                                                 : below(256));
        }
        return out;
    }

    std::string validRequest() {
        switch (below(6)) {
        case 0:
            return request(seq(), "ecfStatusImp", {});
        case 1:
            return request(seq(), "ecfImpCab", {integer(below(256))});
        case 2:
            return request(seq(), "ecfVendaItem3d", saleArgs());
        case 3:
            return request(seq(), "ecfStatusAliquotas", {integer(below(20))});
        case 4:
            return request(seq(), "ecfImpLinha",
                           {text(std::string(static_cast<std::size_t>(below(80)), 'x'))});
        default:
            return request(seq(), "ecfCancVenda", {text("FUZZ")});
        }
    }

    // A frame damaged as a line damages it: bytes flipped, lost, repeated, or cut short.
    std::string mutated(std::string frame) {
        const int changes = 1 + below(4);
        for (int i = 0; i < changes && !frame.empty(); ++i) {
            const auto at = static_cast<std::size_t>(below(static_cast<int>(frame.size())));
            switch (below(5)) {
            case 0:
                frame[at] = static_cast<char>(frame[at] ^ (1 << below(8)));
                break;
            case 1:
                frame.erase(at, 1);
                break;
            case 2:
                frame.insert(at, 1, static_cast<char>(below(256)));
                break;
            case 3:
                frame.resize(at);
                break;
            default:
                frame.insert(at, frame.substr(at, static_cast<std::size_t>(below(8))));
                break;
            }
        }
        return frame;
    }

    // An intact frame (a good checksum) with a mutated command or arguments.
    std::string hostileFrame() {
        FrameReader reader;
        reader.push(validRequest());
        Frame frame = reader.next()->frame;
        switch (below(4)) {
        case 0:
            frame.command = static_cast<unsigned char>(below(256));
            break;
        case 1:
            frame.payload = randomBytes().substr(0, kMaxBody - kMinBody);
            break;
        default:
            frame.payload = mutated(frame.payload);
            break;
        }
        return encodeFrame(frame).value_or(std::string());
    }

private:
    uint16_t seq() { return static_cast<uint16_t>(below(65536)); }
};

// Whether the bytes, read as the device reads them (a frame that stops arriving given up), hold
// an intact frame.
bool holdsIntactFrame(const std::string& bytes) {
    FrameReader reader;
    reader.push(bytes);
    for (;;) {
        while (const auto event = reader.next()) {
            if (event->kind == FrameReader::Kind::Frame) {
                return true;
            }
        }
        if (!reader.midFrame()) {
            return false;
        }
        reader.expire();
    }
}

std::vector<Device::Piece> settle(Device& device, std::vector<Device::Piece> pieces) {
    while (device.midFrame()) {
        for (Device::Piece& piece : device.expire()) {
            pieces.push_back(std::move(piece));
        }
    }
    return pieces;
}

class DeviceFuzzTest : public WorkDirTest {};

TEST_F(DeviceFuzzTest, GarbageAndDamagedFramesNeverChangeThePrinter) {
    const unsigned long seed = fromEnvironment("TARVIKD_FUZZ_SEED", 18);
    const unsigned long inputs = fromEnvironment("TARVIKD_FUZZ_INPUTS", 4000);
    Generator generate(seed);
    ASSERT_EQ(ecfImpCab(0), 0); // a printer with a receipt open and files on the disk
    const std::string state = readFile("tarvik_estado.txt");
    const std::string roll = readFile("tarvik_bobina.txt");
    Device device;
    unsigned long fed = 0;
    for (unsigned long i = 0; i < inputs; ++i) {
        const std::string input = generate.below(2) == 0
                                      ? generate.randomBytes()
                                      : generate.mutated(generate.validRequest());
        if (holdsIntactFrame(input)) {
            continue; // a mutation that left a whole frame is a command, not damage
        }
        ++fed;
        for (const Device::Piece& piece : settle(device, device.receive(input))) {
            ASSERT_FALSE(piece.answer) << "seed " << seed << " input " << i;
            ASSERT_EQ(piece.bytes, std::string(1, static_cast<char>(kNak))) << "seed " << seed;
        }
    }
    EXPECT_GT(fed, inputs / 2);
    EXPECT_EQ(device.counters().frames, 0u);
    EXPECT_EQ(device.counters().executed, 0u);
    EXPECT_GT(device.counters().badChecksum + device.counters().badLength +
                  device.counters().truncated + device.counters().garbage,
              0u);
    EXPECT_EQ(readFile("tarvik_estado.txt"), state) << "seed " << seed;
    EXPECT_EQ(readFile("tarvik_bobina.txt"), roll) << "seed " << seed;
}

TEST_F(DeviceFuzzTest, HostileIntactFramesEachGetOneWellFormedAnswer) {
    const unsigned long seed = fromEnvironment("TARVIKD_FUZZ_SEED", 18);
    const unsigned long inputs = fromEnvironment("TARVIKD_FUZZ_INPUTS", 4000) / 8;
    Generator generate(seed);
    Device device;
    for (unsigned long i = 0; i < inputs; ++i) {
        const std::string frame = generate.hostileFrame();
        FrameReader sent;
        sent.push(frame);
        const uint16_t seq = sent.next()->frame.seq;
        const auto pieces = settle(device, device.receive(frame));
        ASSERT_EQ(pieces.size(), 2u) << "seed " << seed << " input " << i;
        EXPECT_EQ(pieces[0].bytes, std::string(1, static_cast<char>(kAck)));
        FrameReader reader;
        reader.push(pieces[1].bytes);
        const auto answer = reader.next();
        ASSERT_TRUE(answer && answer->kind == FrameReader::Kind::Frame) << "seed " << seed;
        EXPECT_EQ(answer->frame.seq, seq);
        EXPECT_TRUE(answer->frame.command == kAnswerNumber ||
                    answer->frame.command == kAnswerText ||
                    answer->frame.command == kAnswerRefused);
        if (answer->frame.command != kAnswerText) {
            EXPECT_TRUE(parseInteger(answer->frame.payload)) << answer->frame.payload;
        }
    }
    const Counters& counters = device.counters();
    EXPECT_EQ(counters.frames, inputs);
    EXPECT_EQ(counters.executed + counters.refused + counters.repeated, inputs);
    EXPECT_GT(counters.refused, 0u);
    // Whatever ran, the printer's memory is still readable.
    EXPECT_EQ(std::string(ecfStatusImp()).find("Erro"), std::string::npos);
}

} // namespace
