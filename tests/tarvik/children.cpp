/*
 * Forks child processes for tests and gathers what they send through a pipe. forkChild comes
 * first, readToEnd may follow, and endOf comes last, since it reaps the child and closes the
 * test's end of the pipe.
 */
#include "tests/tarvik/children.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

void forkChild(Child& child, const std::function<void(int reports)>& work) {
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    child.pid = ::fork();
    ASSERT_GE(child.pid, 0);
    if (child.pid == 0) {
        ::close(channel[0]);
        work(channel[1]);
        ::_exit(0);
    }
    ::close(channel[1]);
    child.reports = channel[0];
}

std::string readToEnd(const Child& child) {
    std::string all;
    char buffer[4096];
    for (ssize_t n; (n = ::read(child.reports, buffer, sizeof buffer)) != 0;) {
        // A signal can interrupt the read with EINTR, and only that error is tried again. Another
        // error ends the loop with the text gathered so far.
        if (n > 0) {
            all.append(buffer, std::size_t(n));
        } else if (errno != EINTR) {
            break;
        }
    }
    return all;
}

int endOf(Child& child, bool kill) {
    if (kill) {
        ::kill(child.pid, SIGKILL);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child.pid, &status, 0), child.pid);
    ::close(child.reports);
    child = Child{};
    return status;
}

void inChild(const std::function<void()>& checks) {
    Child child;
    ASSERT_NO_FATAL_FAILURE(forkChild(child, [&](int) {
        checks();
        // Failures recorded in the child stay in its own memory, so status 1 carries them to the
        // parent.
        if (::testing::Test::HasFailure()) {
            ::_exit(1);
        }
    }));
    const int status = endOf(child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's checks failed";
}
