#include "tests/tarvikd/daemon.h"

#include "tarvik/device/controlsocket.h"

#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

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
    int out[2];
    if (::pipe(out) != 0) {
        return false;
    }
    std::vector<std::string> argv = {TARVIKD_PATH, "-d", folder};
    argv.insert(argv.end(), options.begin(), options.end());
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
    std::string line;
    char byte = 0;
    pollfd waiting{out[0], POLLIN, 0};
    // A sanitized build starts slowly.
    while (::poll(&waiting, 1, 20000) > 0 && ::read(out[0], &byte, 1) == 1 && byte != '\n') {
        line += byte;
    }
    ::close(out[0]);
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
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        pid_ = -1;
    }
    return status_;
}

std::string RunningDaemon::order(const std::string& text) const {
    return tarvik::device::askDaemon(folder_, text).value_or("(no daemon)");
}

uint64_t RunningDaemon::counter(const std::string& name) const {
    std::istringstream lines(order("contadores"));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind(name + "=", 0) == 0) {
            return std::stoull(line.substr(name.size() + 1));
        }
    }
    return UINT64_MAX;
}

int runProgram(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
               std::string* output) {
    int out[2];
    if (::pipe(out) != 0) {
        return -1;
    }
    std::vector<std::string> args = argv;
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        env.emplace_back(*entry);
    }
    env.insert(env.end(), environment.begin(), environment.end());
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        std::vector<char*> a = pointers(args);
        std::vector<char*> e = pointers(env);
        ::execve(a[0], a.data(), e.data());
        ::_exit(127);
    }
    ::close(out[1]);
    std::string text;
    char buffer[256];
    ssize_t n = 0;
    while ((n = ::read(out[0], buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (output != nullptr) {
        *output = text;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
