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
    // Starts another program that prints a terminal's path as its first line (a fake device).
    bool launch(const std::vector<std::string>& argv);
    // SIGTERM and the wait for its end; its exit status.
    int stop();
    // SIGTERM, then whether it ended within `milliseconds` (if not, it is killed).
    bool stopWithin(int milliseconds);
    // SIGKILL, as a crash or a power cut ends it.
    void kill();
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

// A program running beside the test, its output collected at its end.
class StartedProgram {
public:
    // Starts it with extra environment entries (an entry replaces one of the same name).
    StartedProgram(const std::vector<std::string>& argv,
                   const std::vector<std::string>& environment, bool errors = false);
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;
    ~StartedProgram();
    // Whether it has ended (without waiting).
    bool finished();
    // Waits for its end; its exit status (-1 for a program ended by a signal) and its output.
    int finish(std::string* output = nullptr);

private:
    void collect(bool all);

    pid_t pid_ = -1;
    int output_ = -1;
    int status_ = -1;
    std::string text_;
};

// Runs a program to its end with extra environment entries; its exit status and its output
// (with `errors`, its error output as well).
int runProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
               std::string* output = nullptr, bool errors = false);

#endif
