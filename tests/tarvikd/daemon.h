// A tarvikd process for a test: started on a folder, its terminal read from its output, stopped
// (SIGTERM) at the end.
#ifndef TESTS_TARVIKD_DAEMON_H
#define TESTS_TARVIKD_DAEMON_H

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

class RunningDaemon {
public:
    RunningDaemon() = default;
    RunningDaemon(const RunningDaemon&) = delete;
    RunningDaemon& operator=(const RunningDaemon&) = delete;
    ~RunningDaemon() { stop(); }

    // Starts tarvikd -d folder plus `options`; false when it ends without printing its terminal
    // (exitStatus() then tells how it ended).
    bool start(const std::string& folder, const std::vector<std::string>& options = {});
    // SIGTERM and the wait for its end; its exit status.
    int stop();
    int exitStatus() const { return status_; }
    const std::string& terminal() const { return terminal_; }
    // An order on the control socket and the daemon's reply.
    std::string order(const std::string& text) const;
    // One of the counters the daemon reports ("executados", "repetidos", ...).
    uint64_t counter(const std::string& name) const;

private:
    std::string folder_;
    std::string terminal_;
    pid_t pid_ = -1;
    int status_ = -1;
};

// Runs a program to its end with extra environment entries; its exit status and its output.
int runProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
               std::string* output = nullptr);

#endif
