// The daemon as a process: a client that writes and never reads, a peer of the control socket
// that trickles or stays silent, another process holding the folder's lock: none makes it deaf
// nor keeps it from ending. And it serves no folder other users can write.
#include "tests/tarvikd/linefixture.h"
#include "tests/tarvikd/requests.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// However busy the machine, the daemon answers within this, and ends within it of SIGTERM.
constexpr auto kPrompt = std::chrono::milliseconds(1000);

class DaemonLifeTest : public LineFixture {
protected:
    // A connection to the daemon's control socket that sends nothing yet.
    int connectControl() const {
        const std::string path = device + "/tarvikd.ctl";
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd >= 0 &&
            ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

    // The counters are answered, and promptly by this test's clock.
    void expectPromptCounters() {
        const auto start = Clock::now();
        const std::string counters = daemon.order("contadores");
        const auto took = Clock::now() - start;
        EXPECT_NE(counters.find("quadros="), std::string::npos) << counters;
        EXPECT_LT(took, kPrompt)
            << "the control socket answered after "
            << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
    }

    // Waits (a while at most) until the daemon's counter reads `value`.
    bool counterReaches(const std::string& name, uint64_t value) {
        const auto deadline = Clock::now() + std::chrono::seconds(20);
        while (daemon.counter(name) != value) {
            if (Clock::now() > deadline) {
                return false;
            }
            ::poll(nullptr, 0, 10);
        }
        return true;
    }
};

TEST_F(DaemonLifeTest, WriterThatNeverReadsLeavesTheDeviceResponsive) {
    const int writer = ::open(daemon.terminal().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    std::string frames;
    for (int i = 0; i < 8000; ++i) {
        frames += request(static_cast<uint16_t>(i), "ecfStatusImp", {});
    }
    // Written as fast as the device takes them; their answers are never read.
    std::size_t done = 0;
    while (done < frames.size()) {
        const ssize_t n = ::write(writer, frames.data() + done, frames.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        ASSERT_EQ(errno, EAGAIN);
        pollfd room{writer, POLLOUT, 0};
        if (::poll(&room, 1, 2000) <= 0) {
            break; // the device stopped reading
        }
    }
    EXPECT_EQ(done, frames.size()) << "the device kept reading";
    // The control socket answers at once, and shows the answers the line could not take.
    std::string counters;
    EXPECT_EQ(runProgram({TARVIKCTL_PATH, "-d", device, "contadores"}, {}, &counters), 0);
    EXPECT_NE(counters.find("quadros="), std::string::npos) << counters;
    EXPECT_EQ(counters.find("transbordados=0\n"), std::string::npos) << counters;
    // The next client is served as usual.
    ::close(writer);
    EXPECT_EQ(ecfImpCab(0), 0);
    EXPECT_EQ(statusImp().substr(2, 3), "090");
    // Written again and left unread: SIGTERM ends the daemon all the same.
    const int again = ::open(daemon.terminal().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    ASSERT_GE(again, 0);
    EXPECT_GT(::write(again, frames.data(), frames.size()), 0);
    EXPECT_TRUE(daemon.stopWithin(1000)) << "the daemon ends within a second of SIGTERM";
    EXPECT_EQ(daemon.exitStatus(), 0);
    ::close(again);
}

TEST_F(DaemonLifeTest, TricklingControlPeerHoldsNeitherTheLineNorTheSocketNorTheEnd) {
    const int trickler = connectControl();
    ASSERT_GE(trickler, 0);
    // A peer sends an order a byte at a time, a byte every 0.4 s, and never ends its line.
    std::atomic<bool> over{false};
    std::thread trickle([&over, trickler] {
        const char byte = 'c';
        while (!over && ::send(trickler, &byte, 1, MSG_NOSIGNAL) == 1) {
            ::poll(nullptr, 0, 400);
        }
    });
    struct Done {
        std::atomic<bool>& over;
        std::thread& trickle;
        ~Done() {
            over = true;
            trickle.join();
        }
    } done{over, trickle};
    // The line's clients and the owner's orders are served meanwhile.
    EXPECT_EQ(ecfImpCab(0), 0);
    EXPECT_EQ(sellItem(), 0);
    EXPECT_EQ(items(), "001");
    ASSERT_NO_FATAL_FAILURE(expectPromptCounters());
    EXPECT_TRUE(daemon.stopWithin(static_cast<int>(kPrompt.count())))
        << "the daemon ends within a second of SIGTERM";
    EXPECT_EQ(daemon.exitStatus(), 0);
    ::close(trickler);
}

TEST_F(DaemonLifeTest, SilentControlPeersHoldNeitherTheLineNorTheSocketNorTheEnd) {
    // More connections than the daemon keeps waiting, none of which ever says anything.
    std::vector<int> silent;
    for (int i = 0; i < 24; ++i) {
        const int fd = connectControl();
        ASSERT_GE(fd, 0) << "connection " << i;
        silent.push_back(fd);
    }
    ASSERT_NO_FATAL_FAILURE(expectPromptCounters());
    EXPECT_EQ(ecfImpCab(0), 0);
    EXPECT_EQ(items(), "000");
    EXPECT_TRUE(daemon.stopWithin(static_cast<int>(kPrompt.count())))
        << "the daemon ends within a second of SIGTERM";
    EXPECT_EQ(daemon.exitStatus(), 0);
    for (const int fd : silent) {
        ::close(fd);
    }
}

TEST_F(DaemonLifeTest, FolderLockHeldElsewhereHoldsNeitherTheSocketNorTheEnd) {
    // This process holds the printer's lock, as another client of the folder would in a call
    // that never ends, while a client sends nine requests in one write.
    const int lock =
        ::open((device + "/tarvik_estado.txt.trava").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    const int line = ::open(daemon.terminal().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(line, 0);
    std::string frames;
    for (uint16_t seq = 1; seq <= 9; ++seq) {
        frames += request(seq, "ecfStatusImp", {});
    }
    ASSERT_EQ(::write(line, frames.data(), frames.size()), static_cast<ssize_t>(frames.size()));
    // The first request has arrived and waits for the folder.
    ASSERT_TRUE(counterReaches("quadros", 1));
    ASSERT_NO_FATAL_FAILURE(expectPromptCounters());
    EXPECT_EQ(daemon.counter("executados"), 0u) << "nothing runs while the folder is held";
    // Let go, the requests run in their order.
    ASSERT_EQ(::flock(lock, LOCK_UN), 0);
    EXPECT_TRUE(counterReaches("executados", 9));
    // Held again with requests waiting: SIGTERM ends the daemon all the same.
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    ASSERT_EQ(::write(line, frames.data(), frames.size()), static_cast<ssize_t>(frames.size()));
    ASSERT_TRUE(counterReaches("quadros", 10));
    EXPECT_TRUE(daemon.stopWithin(static_cast<int>(kPrompt.count())))
        << "the daemon ends within a second of SIGTERM";
    EXPECT_EQ(daemon.exitStatus(), 0);
    ::close(line);
    ::close(lock);
}

TEST_F(DaemonLifeTest, FolderOthersCanWriteIsRefused) {
    struct Row {
        const char* label;
        mode_t mode;
        const char* shown;
    } rows[] = {
        {"everyone, sticky", 01777, "1777"},
        {"everyone", 0777, "0777"},
        {"the group", 0770, "0770"},
        {"others only", 0703, "0703"},
    };
    const std::string folder = dir() + "/shared";
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        ASSERT_EQ(::chmod(folder.c_str(), row.mode), 0);
        StartedProgram refused({TARVIKD_PATH, "-d", folder}, {}, true);
        // A daemon that serves the folder never ends by itself: given a few seconds.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!refused.finished() && std::chrono::steady_clock::now() < deadline) {
            ::poll(nullptr, 0, 10);
        }
        ASSERT_TRUE(refused.finished()) << "it served the folder";
        std::string output;
        EXPECT_EQ(refused.finish(&output), 1);
        EXPECT_NE(output.find(std::string("modo ") + row.shown + ") pode ser escrita por outros"),
                  std::string::npos)
            << output;
        struct stat info {};
        EXPECT_NE(::lstat((folder + "/tarvikd.ctl").c_str(), &info), 0) << "nothing served";
    }
    // Its owner's alone, readable by others: served.
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    RunningDaemon served;
    EXPECT_TRUE(served.start(folder));
}

} // namespace
