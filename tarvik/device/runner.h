// The device's commands run on a thread of their own, one after another in the order their
// frames arrived, so that a command that waits (for the folder's lock, which another process
// may hold for seconds) never keeps the daemon from reading its line, answering its control
// socket or ending when it is told to.
#ifndef TARVIK_DEVICE_RUNNER_H
#define TARVIK_DEVICE_RUNNER_H

#include "tarvik/device/device.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tarvik::device {

class CommandRunner {
public:
    // Starts the thread that answers `device`'s frames. Signals the process handles elsewhere
    // must be blocked before, as the thread takes the mask it is started with.
    explicit CommandRunner(Device& device);
    ~CommandRunner();
    CommandRunner(const CommandRunner&) = delete;
    CommandRunner& operator=(const CommandRunner&) = delete;

    void submit(Frame request);
    // Frames submitted whose answers have not been taken yet.
    std::size_t waiting() const;
    // Readable while answers wait to be taken; take() empties it.
    int readyDescriptor() const { return ready_; }
    // The answers finished since the last take, in the order of their frames.
    std::vector<std::string> take();
    // Lets the command that runs finish and runs no other; whether the thread ended within
    // `patience`. When it did not (a command still waits for the folder), the thread runs on and
    // the process must end without unwinding (std::_Exit), which leaves the printer as a kill
    // would at that point, before the command took the folder or with its answer written.
    bool finish(std::chrono::milliseconds patience);

private:
    void work();

    Device& device_;
    int ready_ = -1; // an eventfd
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Frame> requests_;
    std::vector<std::string> answers_;
    std::size_t waiting_ = 0;
    bool ending_ = false;
    bool ended_ = false;
    std::thread thread_;
};

} // namespace tarvik::device

#endif
