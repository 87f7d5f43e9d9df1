// Complete receipts (header, 19 items, payment, finish: 22 calls) on the virtual printer against
// two flush floors of the same folder: 22 small appends, each followed by an fdatasync, and 22
// small writes over bytes the file already holds, each followed by an fdatasync (no change of
// size to commit: the least a durable command can cost). A third floor adds to each overwrite
// what a printing command also does, a short append to a second file without a flush of its own
// (the paper roll), to show what the roll's growth costs the next flush. The four are measured in
// turn, round after round, so a busy disk weighs on all alike; the ratios are of their medians.
// Then calls
// per second with the protocol log off and on. Runs in a fresh folder under /tmp (or the folder
// given), since the printer keeps its files in the working directory.
//
//   receipt_bench [receipts] [folder]     (default 40 receipts)
#include "bench/tarvik/sellreceipt.h"

#include <tarvik.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using bench::kCallsPerReceipt;
using bench::sellOneReceipt;

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double timedReceipt() {
    const auto start = Clock::now();
    if (!sellOneReceipt()) {
        std::fprintf(stderr, "a receipt was refused\n");
        std::exit(1);
    }
    return millisecondsSince(start);
}

constexpr std::size_t kRecordSize = 256;

// 22 appends of a journal-sized record, each made durable on its own.
double timedFloor(int fd) {
    const std::string record(kRecordSize, 'x');
    const auto start = Clock::now();
    for (int i = 0; i < kCallsPerReceipt; ++i) {
        if (::write(fd, record.data(), record.size()) != static_cast<ssize_t>(record.size()) ||
            ::fdatasync(fd) != 0) {
            std::perror("floor file");
            std::exit(1);
        }
    }
    return millisecondsSince(start);
}

// 22 writes of a journal-sized record over bytes already on the disk, each made durable; with a
// roll, each followed by a printout appended to it, unflushed, as a printing command does.
double timedOverwriteFloor(int fd, int round, int rollFd = -1) {
    const std::string record(kRecordSize, static_cast<char>('a' + round % 26));
    const std::string printout(74, 'p');
    const auto start = Clock::now();
    for (int i = 0; i < kCallsPerReceipt; ++i) {
        const auto at = static_cast<off_t>(i * kRecordSize);
        if (::pwrite(fd, record.data(), record.size(), at) != static_cast<ssize_t>(record.size()) ||
            ::fdatasync(fd) != 0 ||
            (rollFd >= 0 && ::write(rollFd, printout.data(), printout.size()) !=
                                static_cast<ssize_t>(printout.size()))) {
            std::perror("overwrite floor files");
            std::exit(1);
        }
    }
    return millisecondsSince(start);
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double callsPerSecond(int receipts, int logging) {
    dllActiveDebug(logging);
    const auto start = Clock::now();
    for (int r = 0; r < receipts; ++r) {
        timedReceipt();
    }
    const double seconds = millisecondsSince(start) / 1000;
    dllActiveDebug(0);
    return receipts * kCallsPerReceipt / seconds;
}

} // namespace

int main(int argc, char** argv) {
    const int receipts = std::max(1, argc > 1 ? std::atoi(argv[1]) : 40);
    std::string pattern = std::string(argc > 2 ? argv[2] : "/tmp") + "/tarvik-bench-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) {
        std::perror("temporary folder");
        return 1;
    }
    const int floorFile = ::open("flush-floor.bin", O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (floorFile < 0) {
        std::perror("flush-floor.bin");
        return 1;
    }
    const int overwriteFile = ::open("overwrite-floor.bin", O_RDWR | O_CREAT, 0644);
    if (overwriteFile < 0) {
        std::perror("overwrite-floor.bin");
        return 1;
    }
    const int printingFile = ::open("printing-floor.bin", O_RDWR | O_CREAT, 0644);
    const int rollFile = ::open("printing-roll.bin", O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (printingFile < 0 || rollFile < 0) {
        std::perror("printing-floor.bin");
        return 1;
    }
    // The bytes the overwrite floors write over, on the disk before they are measured.
    const std::string filled(kCallsPerReceipt * kRecordSize, '-');
    for (const int fd : {overwriteFile, printingFile}) {
        if (::write(fd, filled.data(), filled.size()) != static_cast<ssize_t>(filled.size()) ||
            ::fsync(fd) != 0) {
            std::perror("overwrite floor files");
            return 1;
        }
    }
    timedReceipt(); // the first call creates the printer's files
    timedFloor(floorFile);
    timedOverwriteFloor(overwriteFile, 0);
    timedOverwriteFloor(printingFile, 0, rollFile);

    std::vector<double> receiptTimes;
    std::vector<double> floorTimes;
    std::vector<double> overwriteTimes;
    std::vector<double> ratios;
    std::vector<double> overwriteRatios;
    std::vector<double> printingTimes;
    std::vector<double> printingRatios;
    for (int r = 0; r < receipts; ++r) {
        // Turn which goes first, so none always meets the disk right after the same other.
        double receipt = 0;
        double floor = 0;
        double overwrite = 0;
        switch (r % 3) {
        case 0:
            receipt = timedReceipt();
            floor = timedFloor(floorFile);
            overwrite = timedOverwriteFloor(overwriteFile, r);
            break;
        case 1:
            floor = timedFloor(floorFile);
            overwrite = timedOverwriteFloor(overwriteFile, r);
            receipt = timedReceipt();
            break;
        default:
            overwrite = timedOverwriteFloor(overwriteFile, r);
            receipt = timedReceipt();
            floor = timedFloor(floorFile);
            break;
        }
        const double printing = timedOverwriteFloor(printingFile, r, rollFile);
        printingTimes.push_back(printing);
        printingRatios.push_back(receipt / printing);
        receiptTimes.push_back(receipt);
        floorTimes.push_back(floor);
        overwriteTimes.push_back(overwrite);
        ratios.push_back(receipt / floor);
        overwriteRatios.push_back(receipt / overwrite);
    }
    ::close(floorFile);
    ::unlink("flush-floor.bin");
    ::close(overwriteFile);
    ::unlink("overwrite-floor.bin");
    ::close(printingFile);
    ::unlink("printing-floor.bin");
    ::close(rollFile);
    ::unlink("printing-roll.bin");

    const double receipt = median(receiptTimes);
    const double floor = median(floorTimes);
    const double overwrite = median(overwriteTimes);
    std::printf("%d receipts of %d calls, working folder %s\n", receipts, kCallsPerReceipt,
                pattern.c_str());
    std::printf("receipt:          median %.2f ms (min %.2f, max %.2f), %.1f us a call\n", receipt,
                *std::min_element(receiptTimes.begin(), receiptTimes.end()),
                *std::max_element(receiptTimes.begin(), receiptTimes.end()),
                receipt * 1000 / kCallsPerReceipt);
    std::printf("append floor:     median %.2f ms for %d appends + fdatasync (%.1f us each)\n",
                floor, kCallsPerReceipt, floor * 1000 / kCallsPerReceipt);
    std::printf("overwrite floor:  median %.2f ms for %d pwrites over written bytes + fdatasync "
                "(%.1f us each)\n",
                overwrite, kCallsPerReceipt, overwrite * 1000 / kCallsPerReceipt);
    std::printf("append ratio:     %.2f (receipt / append floor, medians); per round min %.2f, "
                "median %.2f, max %.2f\n",
                receipt / floor, *std::min_element(ratios.begin(), ratios.end()), median(ratios),
                *std::max_element(ratios.begin(), ratios.end()));
    std::printf(
        "overwrite ratio:  %.2f (receipt / overwrite floor, medians); per round min "
        "%.2f, median %.2f, max %.2f\n",
        receipt / overwrite, *std::min_element(overwriteRatios.begin(), overwriteRatios.end()),
        median(overwriteRatios), *std::max_element(overwriteRatios.begin(), overwriteRatios.end()));
    const double printing = median(printingTimes);
    std::printf("printing floor:   median %.2f ms, the overwrite floor with a 74-byte unflushed "
                "append to a second file after each flush (%.1f us each)\n",
                printing, printing * 1000 / kCallsPerReceipt);
    std::printf("printing ratio:   %.2f (receipt / printing floor, medians); per round min %.2f, "
                "median %.2f, max %.2f\n",
                receipt / printing, *std::min_element(printingRatios.begin(), printingRatios.end()),
                median(printingRatios),
                *std::max_element(printingRatios.begin(), printingRatios.end()));
    std::printf("above the floors: %.1f us a call (append), %.1f us a call (overwrite)\n",
                (receipt - floor) * 1000 / kCallsPerReceipt,
                (receipt - overwrite) * 1000 / kCallsPerReceipt);

    const int rateReceipts = std::max(1, receipts / 2);
    const double off = callsPerSecond(rateReceipts, 0);
    const double on = callsPerSecond(rateReceipts, 1);
    std::printf("protocol log off: %.0f calls/s (%.1f receipts/s)\n", off, off / kCallsPerReceipt);
    std::printf("protocol log on:  %.0f calls/s (%.1f receipts/s)\n", on, on / kCallsPerReceipt);
    return 0;
}
