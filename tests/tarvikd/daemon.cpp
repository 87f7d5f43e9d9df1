/*
 * Starts programs in child processes with their standard output on a pipe that the test reads.
 * RunningDaemon keeps only the first line, as the terminal's path, and then steers the process by
 * signals and orders; StartedProgram gathers the whole output until the pipe closes. In both, a
 * positive pid_ marks a child not yet waited for. Each wait that collects the child stores its
 * result in status_ and sets pid_ to -1, so later calls return the stored status and never signal
 * a process number the system may have reused.
 */
#include "tests/tarvikd/daemon.h"

#include "tarvik/device/controlsocket.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The result points into the strings themselves, so they must outlive it and stay unchanged. The
// closing null pointer is how exec finds the end of the list.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (std::string& text : texts) {
        out.push_back(text.data());
    }
    out.push_back(nullptr);
    return out;
}

} // namespace

bool RunningDaemon::start(const std::string& folder, const std::vector<std::string>& options) {
    folder_ = folder;
    std::vector<std::string> argv = {TARVIKD_PATH, "-d", folder};
    argv.insert(argv.end(), options.begin(), options.end());
    return launch(argv);
}

bool RunningDaemon::launch(const std::vector<std::string>& programArgv) {
    std::vector<std::string> argv = programArgv;
    int out[2];
    if (::pipe(out) != 0) {
        return false;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        std::vector<char*> args = pointers(argv);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(out[1]);
    // Read byte by byte so that nothing after the newline is taken. The 20 seconds apply to each
    // byte, not to the whole line.
    std::string line;
    char byte = 0;
    pollfd waiting{out[0], POLLIN, 0};
    // A sanitized build starts slowly.
    while (::poll(&waiting, 1, 20000) > 0 && ::read(out[0], &byte, 1) == 1 && byte != '\n') {
        line += byte;
    }
    ::close(out[0]);
    // The last byte is a newline only if the line arrived whole; a timeout or the end of the
    // output leaves something else. stop() then collects the child and records how it ended.
    if (byte != '\n' || line.empty()) {
        stop();
        return false;
    }
    terminal_ = line;
    return true;
}

int RunningDaemon::stop() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        // An end by signal is reported the way shells do: SIGTERM, 15, gives 143.
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        pid_ = -1;
    }
    return status_;
}

std::string RunningDaemon::order(const std::string& text) const {
    return tarvik::device::askDaemon(folder_, text).value_or("(no daemon)");
}

bool RunningDaemon::stopWithin(int milliseconds) {
    if (pid_ <= 0) {
        return true;
    }
    ::kill(pid_, SIGTERM);
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    int status = 0;
    pid_t ended = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs. The poll without descriptors is
    // just a 5 ms sleep between checks.
    while ((ended = ::waitpid(pid_, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < deadline) {
        ::poll(nullptr, 0, 5);
    }
    if (ended == 0) {
        kill();
        return false;
    }
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    pid_ = -1;
    return true;
}

void RunningDaemon::kill() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        // SIGKILL is 9, so the recorded status is 137.
        status_ = 128 + SIGKILL;
        pid_ = -1;
    }
}

uint64_t RunningDaemon::counter(const std::string& name) const {
    std::istringstream lines(order("contadores"));
    for (std::string line; std::getline(lines, line);) {
        // The equals sign is part of the comparison, so a counter whose name merely begins with
        // this one does not match.
        if (line.rfind(name + "=", 0) == 0) {
            return std::stoull(line.substr(name.size() + 1));
        }
    }
    // Stands for no such counter, which is also the outcome when no daemon replied.
    return UINT64_MAX;
}

StartedProgram::StartedProgram(const std::vector<std::string>& argv,
                               const std::vector<std::string>& environment, bool errors) {
    int out[2];
    // Close-on-exec keeps both pipe ends out of the started program. The copy dup2 makes on
    // standard output does not carry the flag and stays open, so the end of the output is seen
    // once the program's own copies are closed.
    if (::pipe2(out, O_CLOEXEC) != 0) {
        return;
    }
    std::vector<std::string> args = argv;
    std::vector<std::string> env;
    // Keeps the name with its equals sign, so A=1 replaces A=2 but not AB=2.
    auto named = [](const std::string& entry) { return entry.substr(0, entry.find('=') + 1); };
    for (char** entry = environ; *entry != nullptr; ++entry) {
        bool replaced = false;
        for (const std::string& extra : environment) {
            replaced = replaced || named(*entry) == named(extra);
        }
        if (!replaced) {
            env.emplace_back(*entry);
        }
    }
    env.insert(env.end(), environment.begin(), environment.end());
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        if (errors) {
            ::dup2(out[1], STDERR_FILENO);
        }
        std::vector<char*> a = pointers(args);
        std::vector<char*> e = pointers(env);
        ::execve(a[0], a.data(), e.data());
        ::_exit(127);
    }
    ::close(out[1]);
    // The read end is made non-blocking so that collect(false) can return at once when there is
    // nothing to read.
    output_ = out[0];
    ::fcntl(output_, F_SETFL, O_NONBLOCK);
}

StartedProgram::~StartedProgram() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
    }
    // Also collects the killed child, which would otherwise remain as a zombie.
    finish();
}

// With `all` it waits for more output until the writers have closed the pipe; without it, it takes
// what is there and returns. At the end of the output output_ becomes -1, and later calls do
// nothing.
void StartedProgram::collect(bool all) {
    if (output_ < 0) {
        return;
    }
    char buffer[512];
    for (;;) {
        const ssize_t n = ::read(output_, buffer, sizeof buffer);
        if (n > 0) {
            text_.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && errno == EAGAIN && all) {
            pollfd waiting{output_, POLLIN, 0};
            ::poll(&waiting, 1, -1);
            continue;
        }
        if (n == 0) {
            ::close(output_);
            output_ = -1;
        }
        return;
    }
}

bool StartedProgram::finished() {
    collect(false); // so that a full pipe never holds it up
    if (pid_ <= 0) {
        return true;
    }
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) != pid_) {
        return false;
    }
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    pid_ = -1;
    return true;
}

int StartedProgram::finish(std::string* output) {
    // The output is drained before the wait: a program blocked on a full pipe would never end, and
    // waitpid would never return.
    collect(true);
    if (pid_ > 0) {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        pid_ = -1;
    }
    if (output != nullptr) {
        *output = text_;
    }
    return status_;
}

int runProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
               std::string* output, bool errors) {
    StartedProgram program(argv, environment, errors);
    return program.finish(output);
}
