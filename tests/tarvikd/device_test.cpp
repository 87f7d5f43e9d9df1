// The device's side of the line, fed in process: each intact frame acknowledged and run once,
// a repeated frame answered from memory, bad frames answered with an error or dropped, never
// run.
#include "tarvik/device/commands.h"
#include "tarvik/device/device.h"
#include "tarvik/device/dispatch.h"
#include "tarvik/device/frame.h"
#include "tests/tarvik/workdir.h"
#include "tests/tarvikd/requests.h"

#include <gtest/gtest.h>

using namespace tarvik::device;

namespace {

// Feeds encoded frames straight to a Device and checks the pieces it returns, its counters and the
// printer's files in the working folder. Most tests go through ask(), which turns one request into
// one decoded answer. The damaged and truncated cases call receive() themselves, since they don't
// yield the two pieces ask() insists on. GoogleTest builds a new fixture for each test, so
// counters and remembered answers start afresh and sequence numbers can begin at 1 again.
class DeviceTest : public WorkDirTest {
protected:
    // The answer frame the device sends for `request`, after checking it acknowledged it.
    Frame ask(const std::string& request) {
        const std::vector<Device::Piece> pieces = device.receive(request);
        EXPECT_EQ(pieces.size(), 2u);
        // EXPECT_EQ records the failure but carries on, so this return keeps the indexing below
        // within bounds. An ASSERT can't be used here because the function returns a value.
        if (pieces.size() != 2) {
            return {};
        }
        EXPECT_EQ(pieces[0].bytes, std::string(1, static_cast<char>(kAck)));
        FrameReader reader;
        reader.push(pieces[1].bytes);
        const auto event = reader.next();
        EXPECT_TRUE(event && event->kind == FrameReader::Kind::Frame);
        return event ? event->frame : Frame{};
    }
    Device device;
};

TEST_F(DeviceTest, EveryCommandOfTheLineHasAFunctionBehindIt) {
    EXPECT_TRUE(dispatchCoversCommands());
}

TEST_F(DeviceTest, RunsACommandAndAnswersWithItsNumberOrText) {
    const Frame opened = ask(request(1, "ecfImpCab", {integer(0)}));
    EXPECT_EQ(opened.seq, 1);
    EXPECT_EQ(opened.command, kAnswerNumber);
    EXPECT_EQ(opened.payload, "0");
    const Frame status = ask(request(2, "ecfStatusImp", {}));
    EXPECT_EQ(status.command, kAnswerText);
    EXPECT_EQ(status.payload.substr(2, 3), "090"); // receipt open
    // A status query counts as an executed command just as the opening of the receipt does.
    EXPECT_EQ(device.counters().executed, 2u);
}

TEST_F(DeviceTest, RepeatedFrameIsAnsweredFromMemoryNotRunAgain) {
    ASSERT_EQ(ask(request(1, "ecfImpCab", {integer(0)})).payload, "0");
    const std::string sale = request(2, "ecfVendaItem3d", saleArgs());
    const Frame first = ask(sale);
    const Frame again = ask(sale);
    EXPECT_EQ(first.payload, "0");
    EXPECT_EQ(again, first);
    // Three frames went in, but only the opening and the first sale ran. The item count below
    // confirms it from the printer's side, independently of the counters.
    EXPECT_EQ(device.counters().executed, 2u);
    EXPECT_EQ(device.counters().repeated, 1u);
    EXPECT_EQ(ask(request(3, "ecfStatusNumItens", {})).payload, "001");
    // The same command under a new sequence number is a new sale.
    EXPECT_EQ(ask(request(4, "ecfVendaItem3d", saleArgs())).payload, "0");
    EXPECT_EQ(ask(request(5, "ecfStatusNumItens", {})).payload, "002");
}

TEST_F(DeviceTest, ClientsAreRememberedApart) {
    // Builds a request under a chosen client identity. The dereference relies on the arguments
    // fitting in one frame, as encodeFrame returns an empty optional otherwise.
    auto from = [](uint64_t client, uint16_t seq, const char* name, const std::vector<Arg>& args) {
        return *encodeFrame({seq, commandNumber(name), encodeArgs(args), client});
    };
    // Client 1 opens the receipt on which clients 7 and 8 both sell: the printer is shared, only
    // the remembered answers are kept per client.
    ASSERT_EQ(ask(from(1, 1, "ecfImpCab", {integer(0)})).payload, "0");
    const std::string sale = from(7, 40, "ecfVendaItem3d", saleArgs());
    const Frame first = ask(sale);
    EXPECT_EQ(first.client, 7u);
    // Other clients speak more often than the device remembers answers for one client, one with
    // the same sequence number and the same sale.
    for (uint16_t i = 0; i < 3 * Device::kMemory; ++i) {
        ask(from(100 + i, i, "ecfStatusImp", {}));
    }
    const Frame theirs = ask(from(8, 40, "ecfVendaItem3d", saleArgs()));
    EXPECT_EQ(theirs.client, 8u);
    // The retry of the first client's sale is still answered from its memory.
    EXPECT_EQ(ask(sale), first);
    // Only client 7's retry counts as a repeat. Client 8's identical sale under number 40 ran,
    // hence the two items below.
    EXPECT_EQ(device.counters().repeated, 1u);
    EXPECT_EQ(ask(from(1, 2, "ecfStatusNumItens", {})).payload, "002");
}

TEST_F(DeviceTest, RetryIsRememberedUntil256OtherClientsHaveSpoken) {
    auto from = [](uint64_t client, uint16_t seq, const char* name, const std::vector<Arg>& args) {
        return *encodeFrame({seq, commandNumber(name), encodeArgs(args), client});
    };
    // Each of `count` clients, numbered from 1000, speaks once. The second round reuses these
    // identities, so it needs a new `seq`; otherwise remembered frames would raise the repeated
    // counter.
    const auto othersSpeak = [&](int count, uint16_t seq) {
        for (int i = 0; i < count; ++i) {
            ask(from(1000 + static_cast<uint64_t>(i), seq, "ecfStatusImp", {}));
        }
    };
    ASSERT_EQ(ask(from(7, 1, "ecfImpCab", {integer(0)})).payload, "0");
    const std::string sale = from(7, 2, "ecfVendaItem3d", saleArgs());
    const Frame first = ask(sale);
    ASSERT_EQ(first.payload, "0");
    // 255 others and client 7 make 256 clients, just as many as the device remembers.
    othersSpeak(static_cast<int>(Device::kClients) - 1, 1);
    EXPECT_EQ(ask(sale), first) << "answered from memory";
    EXPECT_EQ(device.counters().repeated, 1u);
    // A writer that ignores the terminal's lock can let 256 others speak before its retry: the
    // device has forgotten it, and the sale runs again.
    othersSpeak(static_cast<int>(Device::kClients), 2);
    // A remembered answer would also be "0", so this line alone doesn't show a second run; the
    // unchanged repeated counter and the item count of 002 do.
    EXPECT_EQ(ask(sale).payload, "0");
    EXPECT_EQ(device.counters().repeated, 1u);
    EXPECT_EQ(ask(from(7, 3, "ecfStatusNumItens", {})).payload, "002");
}

TEST_F(DeviceTest, RefusesWhatDoesNotFitWithoutRunningIt) {
    struct Row {
        const char* label;
        std::string frame;
        int error;
    } rows[] = {
        {"command number nobody knows", *encodeFrame({1, 200, ""}), 107},
        {"command zero", *encodeFrame({2, 0, ""}), 107},
        {"an answer sent as a request", *encodeFrame({3, kAnswerNumber, "0"}), 107},
        {"too few arguments", request(4, "ecfImpCab", {}), 136},
        {"too many arguments", request(5, "ecfImpCab", {integer(0), integer(0)}), 136},
        {"text for an integer", request(6, "ecfImpCab", {text("0")}), 136},
        {"integer that does not parse", request(7, "ecfImpCab", {integer("12x")}), 136},
        {"integer beyond 32 bits", request(8, "ecfImpCab", {integer("4294967296")}), 136},
        {"text with a NUL", request(9, "ecfImpLinha", {text(std::string("a\0b", 3))}), 136},
        {"arguments that do not parse", *encodeFrame({10, commandNumber("ecfImpCab"), "I\x00"}),
         136},
    };
    // This request does run and is the single execution expected below. The files are read after
    // it, so its own effects can't pass for a change made by a refused frame.
    ask(request(100, "ecfStatusImp", {}));
    const std::string before = readFile("tarvik_estado.txt");
    const std::string roll = readFile("tarvik_bobina.txt");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // These frames are intact, so ask() still sees an ACK and an answer; the refusal travels
        // in the answer frame, not as a NAK.
        const Frame answer = ask(row.frame);
        EXPECT_EQ(answer.command, kAnswerRefused);
        EXPECT_EQ(answer.payload, std::to_string(row.error));
    }
    EXPECT_EQ(device.counters().executed, 1u);
    EXPECT_EQ(device.counters().refused, std::size(rows));
    EXPECT_EQ(readFile("tarvik_estado.txt"), before);
    EXPECT_EQ(readFile("tarvik_bobina.txt"), roll);
}

TEST_F(DeviceTest, DamagedFrameGetsNakAndNothingElse) {
    std::string frame = request(1, "ecfImpCab", {integer(0)});
    // Flips one bit of the checksum, the frame's last byte. The length field stays right, so the
    // reader still collects a whole frame and then rejects it.
    frame[frame.size() - 1] ^= 0x40;
    const auto pieces = device.receive(frame);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].bytes, std::string(1, static_cast<char>(kNak)));
    EXPECT_EQ(device.counters().badChecksum, 1u);
    EXPECT_EQ(device.counters().executed, 0u);
    EXPECT_FALSE(exists("tarvik_estado.txt"));
}

TEST_F(DeviceTest, TruncatedFrameIsDroppedAndTheNextServed) {
    const std::string frame = request(1, "ecfStatusImp", {});
    // Four bytes hold the start byte, the two length bytes and one byte of the body, so the reader
    // waits for the rest and there is nothing to answer yet.
    EXPECT_TRUE(device.receive(frame.substr(0, 4)).empty());
    EXPECT_TRUE(device.midFrame());
    // Giving up the partial frame must come before the next request, whose bytes would otherwise
    // be taken as the rest of this one. It is counted but gets no NAK.
    EXPECT_TRUE(device.expire().empty());
    EXPECT_EQ(device.counters().truncated, 1u);
    EXPECT_EQ(ask(request(2, "ecfStatusImp", {})).command, kAnswerText);
}

} // namespace
