// Child processes of a library test: another process driving the same printer, a writer killed
// wherever it happens to be, checks run in a process whose memory held between calls is its
// own. Each child tells the test what it did through a pipe.
#ifndef TARVIK_TESTS_CHILDREN_H
#define TARVIK_TESTS_CHILDREN_H

#include <functional>
#include <string>
#include <sys/types.h>

struct Child {
    pid_t pid = -1;
    int reports = -1; // the pipe's end the test reads
};

// Forks a child that runs `work` with the pipe's end it writes to, then ends with status 0
// (`work` may end it sooner). Asserts that the child was made.
void forkChild(Child& child, const std::function<void(int reports)>& work);
// All the child writes, until its end of the pipe is closed (when it ends).
std::string readToEnd(const Child& child);
// Kills the child first when `kill`; waits for its end, closes the pipe and answers the wait
// status.
int endOf(Child& child, bool kill = false);
// Runs `checks` in a child and expects them to pass there.
void inChild(const std::function<void()>& checks);

#endif
