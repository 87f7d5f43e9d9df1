/*
 * Runs work in a forked child that arms its own kill, while the parent judges how the child ended
 * from its wait status. One function expects a single kill; the other moves the kill forward call
 * by call until a child outlives it.
 */
#include "tests/tarvik/killloop.h"

#include "tests/tarvik/children.h"
#include "tests/tarvik/fileshim.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>

void killedAt(const std::function<void()>& arm, const std::function<void()>& work) {
    Child child;
    ASSERT_NO_FATAL_FAILURE(forkChild(child, [&](int) {
        arm();
        work(); // not killed: the call never came, and the child ends with status 0
    }));
    const int status = endOf(child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "not killed";
}

void killAtEveryFileCall(const std::function<void()>& fresh,
                         const std::function<void(int reports)>& work,
                         const std::function<void(const std::string& reports)>& killed,
                         int& kills) {
    // With three matching file calls, runs at nth 1 to 3 give six kills; the seventh, at nth 4,
    // exits normally and ends the loop.
    kills = 0;
    for (int nth = 1;; ++nth) {
        for (const ShimAction action : {SHIM_KILL_BEFORE, SHIM_KILL_AFTER}) {
            SCOPED_TRACE("call " + std::to_string(nth) +
                         (action == SHIM_KILL_BEFORE ? ", killed before it" : ", killed after it"));
            ASSERT_NO_FATAL_FAILURE(fresh());
            Child child;
            ASSERT_NO_FATAL_FAILURE(forkChild(child, [&](int reports) {
                // Armed inside the child, so the file calls of `fresh` and `killed` in the parent
                // are neither counted nor killed.
                shimArm(SHIM_ANY, "tarvik_*", nth, 1, action, 0);
                work(reports);
            }));
            // Read before waiting: a child blocked on a full pipe would never end.
            const std::string reports = readToEnd(child);
            const int status = endOf(child);
            if (WIFEXITED(status)) {
                ASSERT_EQ(WEXITSTATUS(status), 0) << "a command was refused";
                return; // every file call of the work has had its kills
            }
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
            ++kills;
            ASSERT_NO_FATAL_FAILURE(killed(reports));
        }
    }
}
