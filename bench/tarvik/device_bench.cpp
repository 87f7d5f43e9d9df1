// A complete receipt (header, 19 items, payment, finish) on the virtual printer in process,
// against the same receipt through tarvikd on a pseudo-terminal at 115200 baud, against the time
// its bytes take on a real line at that rate (10 bits a byte: start, 8 data, stop), the
// physical floor. The bytes are counted from the protocol log of one receipt over the line.
//
//   device_bench [receipts]     (default 20 receipts per mode)
#include "bench/tarvik/sellreceipt.h"

#include <tarvik.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using bench::kCallsPerReceipt;
using bench::sellOneReceipt;
constexpr int kBaud = 115200;
constexpr int kBitsPerByte = 10;
constexpr int kStatusQueries = 500;
// ecfStatusImp on the line: a 16-byte request, the ACK and a 24-byte answer (8 characters).
constexpr int kStatusBytes = 16 + 1 + 24;

// Seconds per receipt.
double timeReceipts(int receipts) {
    const auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < receipts; ++r) {
        if (!sellOneReceipt()) {
            std::fprintf(stderr, "receipt %d was refused\n", r);
            std::exit(1);
        }
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / receipts;
}

// Seconds per status query, which changes nothing and so costs no disk writes: the line's own
// cost shows.
double timeStatusQueries(int queries) {
    const auto start = std::chrono::steady_clock::now();
    for (int q = 0; q < queries; ++q) {
        if (ecfStatusImp()[0] != '0') {
            std::fprintf(stderr, "status query %d failed\n", q);
            std::exit(1);
        }
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / queries;
}

// Bytes sent and received in the "->" and "<-" lines of the protocol log.
void countLineBytes(const std::string& log, long& sent, long& received) {
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        const auto to = line.find(" -> ");
        const auto from = line.find(" <- ");
        const auto at = to != std::string::npos ? to : from;
        if (at == std::string::npos) {
            continue;
        }
        std::istringstream bytes(line.substr(at + 4));
        long count = 0;
        for (std::string byte; bytes >> byte;) {
            ++count;
        }
        (to != std::string::npos ? sent : received) += count;
    }
}

pid_t startDaemon(const std::string& folder, std::string& terminal) {
    int out[2];
    if (::pipe(out) != 0) {
        return -1;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], STDOUT_FILENO);
        ::execl(TARVIKD_PATH, "tarvikd", "-d", folder.c_str(), "-b", "115200", nullptr);
        ::_exit(127);
    }
    ::close(out[1]);
    char byte = 0;
    while (::read(out[0], &byte, 1) == 1 && byte != '\n') {
        terminal += byte;
    }
    ::close(out[0]);
    return terminal.empty() ? -1 : pid;
}

} // namespace

int main(int argc, char** argv) {
    const int receipts = argc > 1 ? std::atoi(argv[1]) : 20;
    char base[] = "/tmp/tarvik-device-bench-XXXXXX";
    if (!mkdtemp(base)) {
        std::perror("temporary folder");
        return 1;
    }
    const std::string client = std::string(base) + "/client";
    const std::string device = std::string(base) + "/device";
    if (::mkdir(client.c_str(), 0700) != 0 || ::mkdir(device.c_str(), 0700) != 0 ||
        ::chdir(client.c_str()) != 0) {
        std::perror(base);
        return 1;
    }
    ::unsetenv("TARVIK_COM1");
    sellOneReceipt(); // the first call creates the printer's files
    const double inProcess = timeReceipts(receipts);
    const double statusInProcess = timeStatusQueries(kStatusQueries);

    std::string terminal;
    const pid_t daemon = startDaemon(device, terminal);
    if (daemon < 0) {
        std::fprintf(stderr, "tarvikd did not start\n");
        return 1;
    }
    ::setenv("TARVIK_COM1", terminal.c_str(), 1);
    sellOneReceipt();
    const double overLine = timeReceipts(receipts);
    const double statusOverLine = timeStatusQueries(kStatusQueries);

    // One more receipt with the protocol log on, for its bytes.
    ::unlink("zul_xlog.txt");
    dllActiveDebug(1);
    sellOneReceipt();
    dllActiveDebug(0);
    std::ifstream in("zul_xlog.txt", std::ios::binary);
    std::ostringstream log;
    log << in.rdbuf();
    long sent = 0;
    long received = 0;
    countLineBytes(log.str(), sent, received);
    ::kill(daemon, SIGTERM);
    ::waitpid(daemon, nullptr, 0);

    const double wire = static_cast<double>(sent + received) * kBitsPerByte / kBaud;
    std::printf("%d receipts of %d calls per mode, folders in %s\n", receipts, kCallsPerReceipt,
                base);
    std::printf("in process:                 %8.2f ms per receipt\n", inProcess * 1000);
    std::printf("tarvikd, pty at 115200 baud: %7.2f ms per receipt\n", overLine * 1000);
    std::printf("bytes on the line:          %8ld sent + %ld received = %ld\n", sent, received,
                sent + received);
    std::printf("wire time at 115200 8N1:    %8.2f ms per receipt (the physical floor)\n",
                wire * 1000);
    std::printf("status query in process:    %8.3f ms\n", statusInProcess * 1000);
    std::printf("status query over tarvikd:  %8.3f ms (wire time %.3f ms)\n", statusOverLine * 1000,
                static_cast<double>(kStatusBytes) * kBitsPerByte / kBaud * 1000);
    return 0;
}
