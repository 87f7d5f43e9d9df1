// The device on its line, on a thread of its own: it reads the terminal's bytes as they come,
// runs each intact frame's command on this process's printer and writes the answers, with the
// faults put on the line. The daemon's control socket and its signals are served on another
// thread, so that a command that waits (for the folder's lock, which another process's call may
// hold for seconds) never keeps the daemon from answering its owner or from ending.
#ifndef TARVIK_DEVICE_LINESERVER_H
#define TARVIK_DEVICE_LINESERVER_H

#include "tarvik/device/device.h"
#include "tarvik/device/linefaults.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tarvik::device {

class LineServer {
public:
    // Starts serving the terminal's master side `master` (non-blocking). Signals the process
    // handles elsewhere must be blocked before: the thread takes the mask it is started with.
    explicit LineServer(int master);
    ~LineServer();
    LineServer(const LineServer&) = delete;
    LineServer& operator=(const LineServer&) = delete;

    // The device's counters, the answer bytes the terminal could not take and the faults in
    // force, as the control socket shows them.
    std::string report() const;
    // One fault order (LineFaults::apply); nothing when applied, else what is wrong with it.
    std::string applyFault(const std::string& order);
    // Lets the command that runs finish and serves nothing more; whether the thread ended within
    // `patience`. When it did not (its command still waits for the folder's lock), the thread
    // runs on and the process must end without unwinding (std::_Exit).
    bool finish(std::chrono::milliseconds patience);

private:
    using Clock = std::chrono::steady_clock;
    struct Pending {
        Clock::time_point due;
        std::string bytes;
    };

    void serve();
    int waitMilliseconds() const;
    void readLine();
    void schedule(const std::vector<Device::Piece>& pieces);
    void send(const std::string& bytes);
    void flush();

    const int master_;
    int stop_ = -1; // an eventfd: written once, when the server is to end
    Device device_;
    mutable std::mutex faultsMutex_; // the faults are ordered from the control socket's thread
    LineFaults faults_;
    std::deque<Pending> output_;
    Clock::time_point lastByte_ = Clock::now();
    std::atomic<uint64_t> overflowed_{0}; // answer bytes the terminal could not take
    std::mutex endMutex_;
    std::condition_variable endChanged_;
    bool ended_ = false;
    std::thread thread_; // last: it starts once the rest is there
};

} // namespace tarvik::device

#endif
