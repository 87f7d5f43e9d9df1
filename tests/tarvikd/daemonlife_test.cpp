// The daemon as a process: a client that writes and never reads does not make it deaf nor keep
// it from ending, and it serves no folder other users can write.
#include "tests/tarvikd/linefixture.h"
#include "tests/tarvikd/requests.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class DaemonLifeTest : public LineFixture {};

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
