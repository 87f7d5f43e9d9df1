/*
 * Runs submitted frames on one worker thread and collects the answers for the caller. submit
 * queues a frame, work answers it and signals the eventfd, and take fetches the results. One mutex
 * guards the queues, the count and both end flags.
 */
#include "tarvik/device/runner.h"

#include <cerrno>
#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>
#include <utility>

namespace tarvik::device {

CommandRunner::CommandRunner(Device& device)
    : device_(device), ready_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    thread_ = std::thread([this] { work(); });
}

CommandRunner::~CommandRunner() {
    if (thread_.joinable()) {
        finish(std::chrono::hours(1));
    }
    if (ready_ >= 0) {
        ::close(ready_);
    }
}

void CommandRunner::submit(Frame request) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(std::move(request));
        ++waiting_;
    }
    changed_.notify_all();
}

std::size_t CommandRunner::waiting() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return waiting_;
}

std::vector<std::string> CommandRunner::take() {
    uint64_t count = 0;
    // Emptied before the answers are taken: one finished in between then causes a needless wakeup,
    // not a missed one.
    while (::read(ready_, &count, sizeof count) < 0 && errno == EINTR) {
    }
    const std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> out = std::move(answers_);
    answers_.clear();
    waiting_ -= out.size();
    return out;
}

// Must not be called again after it returned true, since the thread is already joined.
bool CommandRunner::finish(std::chrono::milliseconds patience) {
    std::unique_lock<std::mutex> lock(mutex_);
    ending_ = true;
    changed_.notify_all();
    if (!changed_.wait_for(lock, patience, [this] { return ended_; })) {
        return false;
    }
    lock.unlock();
    thread_.join();
    return true;
}

void CommandRunner::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        changed_.wait(lock, [this] { return ending_ || !requests_.empty(); });
        // Tested before the queue, so requests still waiting are dropped.
        if (ending_) {
            break;
        }
        Frame request = std::move(requests_.front());
        requests_.pop_front();
        // Released while the command runs, so submit, waiting and take are not held up.
        lock.unlock();
        std::string answer = device_.answer(request);
        lock.lock();
        answers_.push_back(std::move(answer));
        const uint64_t one = 1;
        while (::write(ready_, &one, sizeof one) < 0 && errno == EINTR) {
        }
    }
    ended_ = true;
    changed_.notify_all();
}

} // namespace tarvik::device
