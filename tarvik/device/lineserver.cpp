#include "tarvik/device/lineserver.h"

#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace tarvik::device {

namespace {

// A frame that stops arriving for this long is given up.
constexpr auto kTruncationWait = std::chrono::milliseconds(100);

} // namespace

LineServer::LineServer(int master)
    : master_(master), stop_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    thread_ = std::thread([this] { serve(); });
}

LineServer::~LineServer() {
    if (thread_.joinable()) {
        finish(std::chrono::hours(1));
    }
    if (stop_ >= 0) {
        ::close(stop_);
    }
}

std::string LineServer::report() const {
    const std::lock_guard<std::mutex> lock(faultsMutex_);
    return formatCounters(device_.counters()) + "transbordados=" + std::to_string(overflowed_) +
           "\n" + faults_.describe();
}

std::string LineServer::applyFault(const std::string& order) {
    const std::lock_guard<std::mutex> lock(faultsMutex_);
    return faults_.apply(order);
}

bool LineServer::finish(std::chrono::milliseconds patience) {
    const uint64_t one = 1;
    while (::write(stop_, &one, sizeof one) < 0 && errno == EINTR) {
    }
    std::unique_lock<std::mutex> lock(endMutex_);
    if (!endChanged_.wait_for(lock, patience, [this] { return ended_; })) {
        return false;
    }
    lock.unlock();
    thread_.join();
    return true;
}

void LineServer::serve() {
    while (true) {
        pollfd fds[2] = {{master_, POLLIN, 0}, {stop_, POLLIN, 0}};
        const int ready = ::poll(fds, 2, waitMilliseconds());
        if ((ready < 0 && errno != EINTR) || (ready > 0 && (fds[1].revents & POLLIN) != 0)) {
            break;
        }
        if (ready > 0 && (fds[0].revents & POLLIN) != 0) {
            readLine();
        }
        if (device_.midFrame() && Clock::now() - lastByte_ > kTruncationWait) {
            schedule(device_.expire());
        }
        flush();
    }
    const std::lock_guard<std::mutex> lock(endMutex_);
    ended_ = true;
    endChanged_.notify_all();
}

int LineServer::waitMilliseconds() const {
    auto wait = std::chrono::milliseconds(1000);
    const auto now = Clock::now();
    if (!output_.empty()) {
        wait = std::min(
            wait, std::chrono::duration_cast<std::chrono::milliseconds>(output_.front().due - now));
    }
    if (device_.midFrame()) {
        wait = std::min(wait, std::chrono::duration_cast<std::chrono::milliseconds>(
                                  lastByte_ + kTruncationWait - now));
    }
    return static_cast<int>(std::max<long>(wait.count(), 0)) + 1;
}

// A small read at a time: the frames it holds run before the next look at the stop order.
void LineServer::readLine() {
    char buffer[512];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    std::string bytes;
    {
        const std::lock_guard<std::mutex> lock(faultsMutex_);
        if (n <= 0 || faults_.silent()) {
            return;
        }
        bytes = faults_.incoming(std::string(buffer, static_cast<std::size_t>(n)));
    }
    lastByte_ = Clock::now();
    schedule(device_.receive(bytes));
    // A command may have waited: the rest of a frame that came meanwhile is still in the
    // terminal, not late.
    lastByte_ = Clock::now();
}

// ACK and NAK leave at once; answers may be held back, in their order.
void LineServer::schedule(const std::vector<Device::Piece>& pieces) {
    const auto now = Clock::now();
    for (const Device::Piece& piece : pieces) {
        if (!piece.answer) {
            send(piece.bytes);
            continue;
        }
        int delay = 0;
        {
            const std::lock_guard<std::mutex> lock(faultsMutex_);
            delay = faults_.delayMilliseconds();
        }
        auto due = now + std::chrono::milliseconds(delay);
        if (!output_.empty() && output_.back().due > due) {
            due = output_.back().due;
        }
        output_.push_back({due, piece.bytes});
    }
}

// A serial line has no flow control for answers: what the terminal cannot take now (a client
// that writes and never reads) is lost, as on a wire nobody listens to, and the device never
// waits for it.
void LineServer::send(const std::string& bytes) {
    std::string passed;
    {
        const std::lock_guard<std::mutex> lock(faultsMutex_);
        passed = faults_.outgoing(bytes);
        if (faults_.silent()) {
            return;
        }
    }
    std::size_t done = 0;
    while (done < passed.size()) {
        const ssize_t n = ::write(master_, passed.data() + done, passed.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n == 0 || errno != EINTR) {
            break; // full (or a terminal that takes nothing): the rest is lost
        }
    }
    overflowed_ += passed.size() - done;
}

void LineServer::flush() {
    const auto now = Clock::now();
    while (!output_.empty() && output_.front().due <= now) {
        send(output_.front().bytes);
        output_.pop_front();
    }
}

} // namespace tarvik::device
