// tarvikd: the virtual fiscal printer as a device on a serial line. It owns one printer (state,
// paper roll, fiscal memory in its folder) and serves it on a pseudo-terminal, whose path it
// prints; clients open that terminal as they would open a serial port.
#include "tarvik/device/controlsocket.h"
#include "tarvik/device/device.h"
#include "tarvik/device/line.h"
#include "tarvik/device/linefaults.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

using namespace tarvik::device;

namespace {

const char* const kUsage =
    "uso: tarvikd [-d PASTA] [-l LIGACAO] [-b VELOCIDADE]\n"
    "     tarvikd --help | --version\n"
    "\n"
    "Serve a impressora fiscal virtual da pasta PASTA (padrão: a atual) num pseudoterminal\n"
    "e escreve o caminho dele na primeira linha. Um programa que usa libtarvik chega a ela\n"
    "com TARVIK_COM1 (ou TARVIK_COM2) apontando para o terminal ou para LIGACAO.\n"
    "\n"
    "  -d PASTA        a pasta dos arquivos da impressora e do soquete de controle\n"
    "                  (a do Calvora iniciado pelo menu: ~/.local/share/calvora)\n"
    "  -l LIGACAO      cria ali uma ligação simbólica para o terminal (uma ligação que já\n"
    "                  exista é substituída; outro arquivo, não)\n"
    "  -b VELOCIDADE   9600, 19200, 38400, 57600, 115200 (padrão) ou 230400 bauds\n"
    "\n"
    "Falhas da linha e contadores: tarvikctl -d PASTA falha ..., tarvikctl -d PASTA\n"
    "contadores. Estado de saída: 0 após SIGTERM ou SIGINT; 1 quando a pasta, o terminal,\n"
    "o soquete ou a ligação não puderam ser preparados; 2 linha de comando errada.\n";

using Clock = std::chrono::steady_clock;

// A frame that stops arriving for this long is given up.
constexpr auto kTruncationWait = std::chrono::milliseconds(100);

volatile std::sig_atomic_t stopping = 0;

void stop(int) {
    stopping = 1;
}

int fail(const std::string& what) {
    std::fprintf(stderr, "tarvikd: %s\n", what.c_str());
    return 1;
}

std::string absolute(const std::string& path, const std::string& base) {
    return path.empty() || path[0] == '/' ? path : base + "/" + path;
}

// The link is the operator's own choice of name: a link there is replaced (atomically), any
// other file is left alone.
bool makeLink(const std::string& link, const std::string& target, std::string& problem) {
    struct stat info {};
    if (::lstat(link.c_str(), &info) == 0 && !S_ISLNK(info.st_mode)) {
        problem = link + " existe e não é uma ligação simbólica";
        return false;
    }
    const std::string temporary = link + ".tarvikd-" + std::to_string(::getpid());
    ::unlink(temporary.c_str());
    if (::symlink(target.c_str(), temporary.c_str()) != 0 ||
        ::rename(temporary.c_str(), link.c_str()) != 0) {
        problem = "não foi possível criar " + link + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

void removeLink(const std::string& link, const std::string& target) {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(link.c_str(), buffer, sizeof buffer);
    if (n > 0 && std::string(buffer, static_cast<std::size_t>(n)) == target) {
        ::unlink(link.c_str());
    }
}

// The control socket, owner-only. A socket left by a daemon that is gone is replaced; one a
// running daemon answers on, or any other file at the name, is not.
int openControlSocket(std::string& problem) {
    struct stat info {};
    if (::lstat(kControlSocketName, &info) == 0) {
        if (!S_ISSOCK(info.st_mode)) {
            problem = std::string(kControlSocketName) + " existe e não é um soquete";
            return -1;
        }
        if (askDaemon(".", "contadores")) {
            problem = "outro tarvikd já serve esta pasta";
            return -1;
        }
        ::unlink(kControlSocketName);
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, kControlSocketName);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(kControlSocketName, 0600) != 0 || ::listen(fd, 8) != 0) {
        problem = std::string("soquete de controle: ") + std::strerror(errno);
        if (fd >= 0) {
            ::close(fd);
        }
        return -1;
    }
    return fd;
}

class Daemon {
public:
    Daemon(int master) : master_(master) {}

    // SIGTERM and SIGINT are blocked outside the wait, so that one arriving while a command
    // runs ends the wait that follows at once.
    void run(int control, const sigset_t& waitMask) {
        while (!stopping) {
            pollfd fds[2] = {{master_, POLLIN, 0}, {control, POLLIN, 0}};
            const int wait = waitMilliseconds();
            const timespec timeout{wait / 1000, (wait % 1000) * 1000000L};
            const int ready = ::ppoll(fds, 2, &timeout, &waitMask);
            if (ready < 0 && errno != EINTR) {
                return;
            }
            if (stopping) {
                return;
            }
            if (ready > 0 && (fds[0].revents & POLLIN)) {
                readLine();
            }
            if (ready > 0 && (fds[1].revents & POLLIN)) {
                serveControl(control);
            }
            if (device_.midFrame() && Clock::now() - lastByte_ > kTruncationWait) {
                schedule(device_.expire());
            }
            flush();
        }
    }

private:
    struct Pending {
        Clock::time_point due;
        std::string bytes;
    };

    int waitMilliseconds() const {
        auto wait = std::chrono::milliseconds(1000);
        const auto now = Clock::now();
        if (!output_.empty()) {
            wait = std::min(wait, std::chrono::duration_cast<std::chrono::milliseconds>(
                                      output_.front().due - now));
        }
        if (device_.midFrame()) {
            wait = std::min(wait, std::chrono::duration_cast<std::chrono::milliseconds>(
                                      lastByte_ + kTruncationWait - now));
        }
        return static_cast<int>(std::max<long>(wait.count(), 0)) + 1;
    }

    // A small read at a time: the frames it holds run before the next look at the signals and
    // the control socket.
    void readLine() {
        char buffer[512];
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0 || faults_.silent()) {
            return;
        }
        lastByte_ = Clock::now();
        schedule(
            device_.receive(faults_.incoming(std::string(buffer, static_cast<std::size_t>(n)))));
    }

    // ACK and NAK leave at once; answers may be held back, in their order.
    void schedule(const std::vector<Device::Piece>& pieces) {
        const auto now = Clock::now();
        for (const Device::Piece& piece : pieces) {
            if (!piece.answer) {
                send(piece.bytes);
                continue;
            }
            auto due = now + std::chrono::milliseconds(faults_.delayMilliseconds());
            if (!output_.empty() && output_.back().due > due) {
                due = output_.back().due;
            }
            output_.push_back({due, piece.bytes});
        }
    }

    // A serial line has no flow control for answers: what the terminal cannot take now (a client
    // that writes and never reads) is lost, as on a wire nobody listens to, and the device never
    // waits for it.
    void send(const std::string& bytes) {
        const std::string passed = faults_.outgoing(bytes);
        if (faults_.silent()) {
            return;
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

    void flush() {
        const auto now = Clock::now();
        while (!output_.empty() && output_.front().due <= now) {
            send(output_.front().bytes);
            output_.pop_front();
        }
    }

    void serveControl(int control) {
        const int fd = ::accept4(control, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            return;
        }
        // Owner-only as the socket is; a peer of another user is not served even so.
        ucred peer{};
        socklen_t size = sizeof peer;
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 ||
            peer.uid != ::getuid()) {
            ::close(fd);
            return;
        }
        const timeval wait{0, 500000};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
        std::string order;
        char byte = 0;
        while (order.size() < 256 && ::read(fd, &byte, 1) == 1 && byte != '\n') {
            order += byte;
        }
        const std::string reply = answerOrder(order);
        ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
        ::close(fd);
    }

    std::string answerOrder(const std::string& order) {
        if (order == "contadores") {
            return formatCounters(device_.counters()) +
                   "transbordados=" + std::to_string(overflowed_) + "\n" + faults_.describe();
        }
        if (order.rfind("falha ", 0) == 0) {
            const std::string problem = faults_.apply(order.substr(6));
            return problem.empty() ? "ok\n" : "erro: " + problem + "\n";
        }
        return "erro: ordem desconhecida: " + order + "\n";
    }

    int master_;
    Device device_;
    LineFaults faults_;
    std::deque<Pending> output_;
    Clock::time_point lastByte_ = Clock::now();
    uint64_t overflowed_ = 0; // answer bytes the terminal could not take
};

// Anyone who may write in the folder could take the printer off line through its control
// panel, or put a link where the paper roll goes and have printouts appended to a file of the
// daemon's owner: the folder must be writable by its owner only, and the owner this user (or
// the superuser).
std::string unsafeFolder(const std::string& folder) {
    struct stat info {};
    if (::stat(".", &info) != 0) {
        return "pasta " + folder + ": " + std::strerror(errno);
    }
    if (info.st_uid != ::getuid() && info.st_uid != 0) {
        return "pasta " + folder + " pertence a outro usuário (uid " + std::to_string(info.st_uid) +
               "); outros usuários não podem ter acesso a ela";
    }
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
        return "pasta " + folder + " (modo " + mode +
               ") pode ser escrita por outros usuários: tire-lhes a escrita (chmod go-w)";
    }
    return {};
}

} // namespace

int main(int argc, char** argv) {
    std::string folder = ".";
    std::string link;
    int baud = kDefaultBaud;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (option == "--version") {
            std::puts("tarvikd " CALVORA_VERSION);
            return 0;
        }
        if (i + 1 >= argc || (option != "-d" && option != "-l" && option != "-b")) {
            std::fputs(kUsage, stderr);
            return 2;
        }
        const std::string value = argv[++i];
        if (option == "-d") {
            folder = value;
        } else if (option == "-l") {
            link = value;
        } else {
            baud = std::atoi(value.c_str());
        }
        if (value.empty() || (option == "-b" && !knownBaud(baud))) {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    ::umask(077);
    // The daemon is the device: its own calls run on its own printer, never on another line.
    ::unsetenv("TARVIK_COM1");
    ::unsetenv("TARVIK_COM2");
    char here[PATH_MAX];
    if (::getcwd(here, sizeof here) == nullptr) {
        return fail("pasta atual ilegível");
    }
    link = absolute(link, here);
    if (::chdir(folder.c_str()) != 0) {
        return fail("pasta " + folder + ": " + std::strerror(errno));
    }
    if (const std::string unsafe = unsafeFolder(folder); !unsafe.empty()) {
        return fail(unsafe);
    }

    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    char slave[PATH_MAX];
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0 ||
        ::ptsname_r(master, slave, sizeof slave) != 0 || ::chmod(slave, 0600) != 0) {
        return fail(std::string("pseudo-terminal: ") + std::strerror(errno));
    }
    // The daemon keeps the terminal's side open itself, so that a client closing it is no
    // hang-up: the device serves the next one.
    const int keeper = ::open(slave, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (keeper < 0 || !configureLine(keeper, baud)) {
        return fail(std::string("pseudo-terminal: ") + std::strerror(errno));
    }
    configureLine(master, baud);

    std::string problem;
    const int control = openControlSocket(problem);
    if (control < 0) {
        return fail(problem);
    }
    if (!link.empty() && !makeLink(link, slave, problem)) {
        ::unlink(kControlSocketName);
        return fail(problem);
    }
    struct sigaction action {};
    action.sa_handler = stop;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    sigset_t ending;
    sigset_t waitMask;
    ::sigemptyset(&ending);
    ::sigaddset(&ending, SIGINT);
    ::sigaddset(&ending, SIGTERM);
    ::sigprocmask(SIG_BLOCK, &ending, &waitMask);
    ::sigdelset(&waitMask, SIGINT);
    ::sigdelset(&waitMask, SIGTERM);
    std::printf("%s\n", slave);
    std::fflush(stdout);

    Daemon(master).run(control, waitMask);

    ::unlink(kControlSocketName);
    if (!link.empty()) {
        removeLink(link, slave);
    }
    return 0;
}
