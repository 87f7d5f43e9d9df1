/*
 * Turns received bytes into the ACK, NAK and answer bytes to send back. receive and expire feed
 * the frame reader, drain empties it event by event, and answer either replays a remembered reply
 * or dispatches the command. Only the counters are behind the mutex; the reader and the client
 * memories are not, so receive and expire must not run at the same time.
 */
#include "tarvik/device/device.h"

#include "tarvik/device/dispatch.h"

namespace tarvik::device {

std::string formatCounters(const Counters& c) {
    return "quadros=" + std::to_string(c.frames) + "\nexecutados=" + std::to_string(c.executed) +
           "\nrepetidos=" + std::to_string(c.repeated) +
           "\nrecusados=" + std::to_string(c.refused) +
           "\nchecksum=" + std::to_string(c.badChecksum) +
           "\ncomprimento=" + std::to_string(c.badLength) +
           "\ntruncados=" + std::to_string(c.truncated) + "\nlixo=" + std::to_string(c.garbage) +
           "\n";
}

Counters Device::counters() const {
    const std::lock_guard<std::mutex> lock(countersMutex_);
    return counters_;
}

// Takes the counter as a member pointer, so one locked increment serves them all. The mutex is not
// recursive: a caller must not hold it already.
void Device::count(uint64_t Counters::*counter) {
    const std::lock_guard<std::mutex> lock(countersMutex_);
    ++(counters_.*counter);
}

std::vector<Device::Piece> Device::receive(std::string_view bytes) {
    reader_.push(bytes);
    return drain();
}

std::vector<Device::Piece> Device::expire() {
    if (reader_.expire()) {
        count(&Counters::truncated);
    }
    // Giving up a frame can free later bytes for reading, so whole frames behind it are answered
    // here too.
    return drain();
}

std::vector<Device::Piece> Device::drain() {
    std::vector<Piece> out;
    while (const auto event = reader_.next()) {
        switch (event->kind) {
        case FrameReader::Kind::Frame:
            count(&Counters::frames);
            // The ACK goes ahead of the answer because the client starts its answer wait when it
            // sees one.
            out.push_back({false, std::string(1, static_cast<char>(kAck))});
            out.push_back({true, answer(event->frame)});
            break;
        case FrameReader::Kind::BadChecksum:
            count(&Counters::badChecksum);
            // A NAK makes the client send again at once; the damaged frame never reaches dispatch.
            out.push_back({false, std::string(1, static_cast<char>(kNak))});
            break;
        case FrameReader::Kind::BadLength:
            count(&Counters::badLength);
            break;
        case FrameReader::Kind::Truncated:
            count(&Counters::truncated);
            break;
        default: // bytes between frames, also stray ACK and NAK bytes
            count(&Counters::garbage);
            break;
        }
    }
    return out;
}

// Moves the client to the back on each request, which keeps the front the least recently heard.
// The reference holds only until the next call, which may erase or move entries.
Device::ClientMemory& Device::memoryOf(uint64_t client) {
    for (auto it = clients_.begin(); it != clients_.end(); ++it) {
        if (it->client == client) {
            ClientMemory found = std::move(*it);
            clients_.erase(it);
            clients_.push_back(std::move(found));
            return clients_.back();
        }
    }
    if (clients_.size() >= kClients) {
        clients_.pop_front();
    }
    clients_.push_back({client, {}});
    return clients_.back();
}

// Refusals are remembered like results. If a client repeats a request because the answer was lost,
// the second pass returns the stored bytes: executed stays at 1 and repeated rises to 1.
std::string Device::answer(const Frame& request) {
    ClientMemory& memory = memoryOf(request.client);
    for (const Remembered& seen : memory.answers) {
        if (seen.request == request) {
            count(&Counters::repeated);
            return seen.answer;
        }
    }
    const Dispatched result = dispatch(request.command, request.payload);
    count(result.ran ? &Counters::executed : &Counters::refused);
    // Both fit: an answer is never longer than the largest status text.
    std::string bytes =
        encodeFrame({request.seq, result.kind, result.payload, request.client}).value_or("");
    memory.answers.push_back({request, bytes});
    // Trimmed after the push, so the ninth answer drops the oldest of eight.
    if (memory.answers.size() > kMemory) {
        memory.answers.pop_front();
    }
    return bytes;
}

} // namespace tarvik::device
