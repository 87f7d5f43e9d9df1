// The printer device behind the line: it takes bytes as they arrive, acknowledges each intact
// frame, runs its command once and answers it. A frame repeated after its answer was lost is
// answered again from memory, not run again. The memory is kept per client (the identity each
// frame carries), so that requests of other clients in between never push a client's answer out.
#ifndef TARVIK_DEVICE_DEVICE_H
#define TARVIK_DEVICE_DEVICE_H

#include "tarvik/device/frame.h"

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik::device {

struct Counters {
    uint64_t frames = 0;      // intact frames received
    uint64_t executed = 0;    // commands the printer ran
    uint64_t repeated = 0;    // repeated frames answered from memory
    uint64_t refused = 0;     // unknown commands and arguments that do not fit (error frame)
    uint64_t badChecksum = 0; // damaged frames (NAK)
    uint64_t badLength = 0;   // start bytes with a length out of range (dropped)
    uint64_t truncated = 0;   // frames that stopped arriving (dropped)
    uint64_t garbage = 0;     // bytes between frames (dropped)
};
// "quadros=... executados=..." lines, one per counter.
std::string formatCounters(const Counters& counters);

class Device {
public:
    // How many answers the device remembers for each client's repeated frames (a client repeats
    // only the frame of its current call), and for how many clients, the least recently heard
    // forgotten first. A client of the library holds the terminal's lock from its frame to its
    // answer, so no other client speaks between a frame and its retries; the bound is a count,
    // not a time, because a hostile writer can make up a client with every frame.
    static constexpr std::size_t kMemory = 8;
    static constexpr std::size_t kClients = 256;

    struct Piece {
        bool answer; // an answer frame (false: an ACK or NAK byte)
        std::string bytes;
    };
    // What the device sends in reply to `bytes`, in order.
    std::vector<Piece> receive(std::string_view bytes);
    // Gives up a frame that stopped arriving, and reads on behind its start byte.
    std::vector<Piece> expire();
    bool midFrame() const { return reader_.midFrame(); }
    // A copy: another thread (the daemon's control socket) may ask while the device works.
    Counters counters() const;

private:
    std::vector<Piece> drain();
    std::string answer(const Frame& request);

    struct Remembered {
        Frame request;
        std::string answer;
    };
    struct ClientMemory {
        uint64_t client = 0;
        std::deque<Remembered> answers; // oldest first
    };
    ClientMemory& memoryOf(uint64_t client);

    // Counts one more of `counter`.
    void count(uint64_t Counters::*counter);

    FrameReader reader_;
    mutable std::mutex countersMutex_;
    Counters counters_;
    std::deque<ClientMemory> clients_; // least recently heard first
};

} // namespace tarvik::device

#endif
