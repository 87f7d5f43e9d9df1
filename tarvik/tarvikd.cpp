// tarvikd: the virtual fiscal printer as a device on a serial line. It owns one printer (state,
// paper roll, fiscal memory in its folder) and serves it on a pseudo-terminal, whose path it
// prints; clients open that terminal as they would open a serial port.
#include "tarvik/device/controlsocket.h"
#include "tarvik/device/line.h"
#include "tarvik/device/lineserver.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/signalfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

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

// A control order is one short line sent at once; a peer that has not sent it within this time,
// however slowly it trickles, is let go. And at most this many peers wait at a time, the one
// connected longest let go for a new one: silent connections never lock the owner out.
constexpr auto kOrderWait = std::chrono::seconds(2);
constexpr std::size_t kMostControlPeers = 16;
constexpr std::size_t kLongestOrder = 256;
// How long SIGTERM lets a running command finish before the daemon ends without it (it can only
// be waiting for the folder's lock then: a command itself takes milliseconds).
constexpr auto kCommandPatience = std::chrono::milliseconds(500);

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

// The owner's side of the daemon: the control socket and the ending signals, in one loop that
// never waits for a peer. The line is served on its own thread (LineServer).
class Daemon {
public:
    // SIGTERM and SIGINT must be blocked in every thread by now: they arrive through `signals`.
    Daemon(int master, int control, int signals)
        : control_(control), signals_(signals), line_(master) {}
    Daemon(const Daemon&) = delete;
    Daemon& operator=(const Daemon&) = delete;
    ~Daemon() {
        for (const ControlPeer& peer : peers_) {
            ::close(peer.fd);
        }
    }

    // Until SIGTERM or SIGINT. The control connections are read as their bytes come.
    void run() {
        std::vector<pollfd> fds;
        while (true) {
            fds.clear();
            fds.push_back({signals_, POLLIN, 0});
            fds.push_back({control_, POLLIN, 0});
            for (const ControlPeer& peer : peers_) {
                fds.push_back({peer.fd, POLLIN, 0});
            }
            const int ready = ::poll(fds.data(), fds.size(), waitMilliseconds());
            if ((ready < 0 && errno != EINTR) || (ready > 0 && fds[0].revents != 0)) {
                return;
            }
            if (ready > 0) {
                // Peers first (those polled), then new ones, so the indexes still match.
                for (std::size_t i = peers_.size(); i-- > 0;) {
                    if (fds[2 + i].revents != 0) {
                        readPeer(i);
                    }
                }
                if (fds[1].revents != 0) {
                    acceptPeers();
                }
            }
            dropLatePeers(Clock::now());
        }
    }

    // Lets the running command finish; whether the line's thread ended within the patience.
    bool finish() { return line_.finish(kCommandPatience); }

private:
    struct ControlPeer {
        int fd;
        Clock::time_point due;
        std::string order;
    };

    int waitMilliseconds() const {
        if (peers_.empty()) {
            return -1;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(peers_.front().due -
                                                                                Clock::now());
        return static_cast<int>(std::max<long>(left.count(), 0)) + 1;
    }

    void acceptPeers() {
        while (true) {
            const int fd = ::accept4(control_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (fd < 0) {
                return;
            }
            // Owner-only as the socket is; a peer of another user is not served even so.
            ucred peer{};
            socklen_t size = sizeof peer;
            if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 ||
                peer.uid != ::getuid()) {
                ::close(fd);
                continue;
            }
            if (peers_.size() >= kMostControlPeers) {
                ::close(peers_.front().fd);
                peers_.erase(peers_.begin());
            }
            peers_.push_back({fd, Clock::now() + kOrderWait, {}});
        }
    }

    // What the peer sent so far; its order is answered once its line (or its end) is in.
    void readPeer(std::size_t index) {
        ControlPeer& peer = peers_[index];
        char buffer[512];
        const ssize_t n = ::recv(peer.fd, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            return;
        }
        if (n > 0) {
            peer.order.append(buffer, static_cast<std::size_t>(n));
        }
        const std::size_t end = peer.order.find('\n');
        if (n > 0 && end == std::string::npos && peer.order.size() < kLongestOrder) {
            return;
        }
        if (n >= 0) {
            const std::string reply =
                answerOrder(peer.order.substr(0, std::min(end, kLongestOrder)));
            // The reply is short: it fits the socket's buffer, and a peer that does not read it
            // loses it.
            ::send(peer.fd, reply.data(), reply.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        }
        ::close(peer.fd);
        peers_.erase(peers_.begin() + static_cast<std::ptrdiff_t>(index));
    }

    void dropLatePeers(Clock::time_point now) {
        while (!peers_.empty() && peers_.front().due <= now) {
            ::close(peers_.front().fd);
            peers_.erase(peers_.begin());
        }
    }

    std::string answerOrder(const std::string& order) {
        if (order == "contadores") {
            return line_.report();
        }
        if (order.rfind("falha ", 0) == 0) {
            const std::string problem = line_.applyFault(order.substr(6));
            return problem.empty() ? "ok\n" : "erro: " + problem + "\n";
        }
        return "erro: ordem desconhecida: " + order + "\n";
    }

    int control_;
    int signals_;
    std::vector<ControlPeer> peers_; // oldest first, so also the first due
    LineServer line_;                // last: its thread starts once the rest is there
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
    // The ending signals come through a descriptor the loop polls, blocked in every thread
    // (the commands' thread takes this mask when it starts).
    std::signal(SIGPIPE, SIG_IGN);
    sigset_t ending;
    ::sigemptyset(&ending);
    ::sigaddset(&ending, SIGINT);
    ::sigaddset(&ending, SIGTERM);
    ::sigprocmask(SIG_BLOCK, &ending, nullptr);
    const int signals = ::signalfd(-1, &ending, SFD_CLOEXEC | SFD_NONBLOCK);
    if (signals < 0) {
        ::unlink(kControlSocketName);
        if (!link.empty()) {
            removeLink(link, slave);
        }
        return fail(std::string("sinais: ") + std::strerror(errno));
    }
    std::printf("%s\n", slave);
    std::fflush(stdout);

    auto daemon = std::make_unique<Daemon>(master, control, signals);
    daemon->run();
    const bool finished = daemon->finish();

    ::unlink(kControlSocketName);
    if (!link.empty()) {
        removeLink(link, slave);
    }
    if (!finished) {
        // A command still runs: it waits for the folder's lock (it has touched nothing yet) or,
        // rarely, for a slow disk, and ending now leaves the printer as a kill at that point
        // would, which its memory is made to survive. No unwinding while that thread runs.
        std::fflush(nullptr);
        std::_Exit(0);
    }
    return 0;
}
