// Complete receipts (header, 19 items, payment, finish: 22 calls) on the virtual printer against
// flush floors of the same folder, each 22 small writes, each followed by an fdatasync: appends;
// writes over the same bytes the file already holds (no change of size to commit: the least a
// durable command can cost); the same with a short append to a second file without a flush of
// its own after each, as a printing command grows the paper roll; writes over bytes already on
// the disk each on from the last, as the journal has to write; and the whole round of file calls
// a command makes (the locks, the files looked at, the last record read back, the record written
// forward and flushed, the printout appended), without the library's own work. All are measured
// in turn, round after round, so a busy disk weighs on all alike; the ratios are of their
// medians. Then calls per second with the protocol log off and on. Runs in a fresh folder under
// /tmp (or the folder given), since the printer keeps its files in the working directory.
//
//   receipt_bench [receipts] [folder]     (default 40 receipts)
#include "bench/tarvik/sellreceipt.h"

#include <tarvik.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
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

// A file written forward, as the journal is: its room written (zeros) and flushed beforehand,
// so every record goes over bytes already on the disk, but each on from the last.
struct Room {
    int fd = -1;
    off_t at = 0;
    off_t size = 0;
};

constexpr std::size_t kForwardRecordSize = 512;

bool openRoom(Room& room, const char* name, int receipts) {
    room.fd = ::open(name, O_RDWR | O_CREAT, 0644);
    room.size = static_cast<off_t>((receipts + 2) * kCallsPerReceipt * kForwardRecordSize);
    const std::string zeros(static_cast<std::size_t>(room.size), '\0');
    return room.fd >= 0 &&
           ::write(room.fd, zeros.data(), zeros.size()) == static_cast<ssize_t>(zeros.size()) &&
           ::fsync(room.fd) == 0;
}

// The next record over the room, flushed.
bool writeForward(Room& room, const std::string& record) {
    if (room.at + static_cast<off_t>(record.size()) > room.size) {
        room.at = 0;
    }
    const bool written = ::pwrite(room.fd, record.data(), record.size(), room.at) ==
                             static_cast<ssize_t>(record.size()) &&
                         ::fdatasync(room.fd) == 0;
    room.at += static_cast<off_t>(record.size());
    return written;
}

// 22 writes of a record over written bytes, each on from the last, each made durable: the
// overwrite floor as a journal has to write.
double timedForwardFloor(Room& room, int round) {
    const std::string record(kForwardRecordSize, static_cast<char>('a' + round % 26));
    const auto start = Clock::now();
    for (int i = 0; i < kCallsPerReceipt; ++i) {
        if (!writeForward(room, record)) {
            std::perror("forward floor file");
            std::exit(1);
        }
    }
    return millisecondsSince(start);
}

// The file calls a command makes around its record, without the library's own work: the lock
// file locked and looked at again, the folder looked at and locked, the control file looked
// for, the state file, the journal and the roll looked at, the journal's last record read back,
// the record written forward and flushed, the printout appended to the roll, both locks let go.
// Its own files, beside the printer's.
struct CallFloor {
    int lock = -1;
    int folder = -1;
    int roll = -1;
    Room journal;
};

bool openCallFloor(CallFloor& f, int receipts) {
    f.lock = ::open("piso.trava", O_RDWR | O_CREAT, 0644);
    f.folder = ::open(".", O_RDONLY | O_DIRECTORY);
    f.roll = ::open("piso.bobina", O_WRONLY | O_CREAT | O_APPEND, 0644);
    const int state = ::open("piso.estado", O_WRONLY | O_CREAT, 0644);
    const std::string stateText(2800, 's');
    const bool written = state >= 0 && ::write(state, stateText.data(), stateText.size()) ==
                                           static_cast<ssize_t>(stateText.size());
    if (state >= 0) {
        ::close(state);
    }
    return written && f.lock >= 0 && f.folder >= 0 && f.roll >= 0 &&
           openRoom(f.journal, "piso.diario", receipts);
}

void closeFloorFiles(std::initializer_list<int> fds, std::initializer_list<const char*> names) {
    for (const int fd : fds) {
        ::close(fd);
    }
    for (const char* name : names) {
        ::unlink(name);
    }
}

double timedCallFloor(CallFloor& f, int round) {
    const std::string record(kForwardRecordSize, static_cast<char>('a' + round % 26));
    const std::string printout(74, 'p');
    std::string tail(kForwardRecordSize + 1, '\0');
    struct stat info {};
    struct statx shape {};
    const unsigned wanted = STATX_TYPE | STATX_INO | STATX_SIZE;
    const auto start = Clock::now();
    for (int i = 0; i < kCallsPerReceipt; ++i) {
        const off_t last = std::max<off_t>(0, f.journal.at - off_t{kForwardRecordSize});
        bool ok = ::flock(f.lock, LOCK_EX | LOCK_NB) == 0 && ::stat("piso.trava", &info) == 0 &&
                  ::stat(".", &info) == 0 && ::flock(f.folder, LOCK_EX | LOCK_NB) == 0;
        const int control = ::open("piso.controle", O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        ok = ok && control < 0 && ::stat("piso.estado", &info) == 0 &&
             ::statx(AT_FDCWD, "piso.diario", AT_STATX_SYNC_AS_STAT, wanted, &shape) == 0 &&
             ::pread(f.journal.fd, tail.data(), tail.size(), last) > 0 &&
             ::statx(AT_FDCWD, "piso.bobina", AT_STATX_SYNC_AS_STAT, wanted, &shape) == 0 &&
             writeForward(f.journal, record) &&
             ::write(f.roll, printout.data(), printout.size()) ==
                 static_cast<ssize_t>(printout.size()) &&
             ::flock(f.folder, LOCK_UN) == 0 && ::flock(f.lock, LOCK_UN) == 0;
        if (!ok) {
            std::perror("call floor files");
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

// One floor: how it is timed, what it is, and its time and the receipt's ratio at each round.
struct Floor {
    const char* name;
    const char* what;
    std::function<double(int round)> timed;
    std::vector<double> times = {};
    std::vector<double> ratios = {};
};

void printFloor(const Floor& f, double receipt) {
    const double floor = median(f.times);
    std::printf("%-17s median %.2f ms, %s (%.1f us each)\n",
                (std::string(f.name) + " floor:").c_str(), floor, f.what,
                floor * 1000 / kCallsPerReceipt);
    std::printf("%-17s %.2f (receipt / %s floor, medians); per round min %.2f, median %.2f, max "
                "%.2f\n",
                (std::string(f.name) + " ratio:").c_str(), receipt / floor, f.name,
                *std::min_element(f.ratios.begin(), f.ratios.end()), median(f.ratios),
                *std::max_element(f.ratios.begin(), f.ratios.end()));
}

} // namespace

int main(int argc, char** argv) {
    const int receipts = std::max(1, argc > 1 ? std::atoi(argv[1]) : 40);
    std::string pattern = std::string(argc > 2 ? argv[2] : "/tmp") + "/tarvik-bench-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) {
        std::perror("temporary folder");
        return 1;
    }
    const int appendFile = ::open("flush-floor.bin", O_WRONLY | O_CREAT | O_APPEND, 0644);
    const int overwriteFile = ::open("overwrite-floor.bin", O_RDWR | O_CREAT, 0644);
    const int printingFile = ::open("printing-floor.bin", O_RDWR | O_CREAT, 0644);
    const int rollFile = ::open("printing-roll.bin", O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (appendFile < 0 || overwriteFile < 0 || printingFile < 0 || rollFile < 0) {
        std::perror("floor files");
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
    CallFloor callFloor;
    Room forward;
    if (!openCallFloor(callFloor, receipts) || !openRoom(forward, "piso.adiante", receipts)) {
        std::perror("call floor files");
        return 1;
    }

    std::vector<Floor> floors;
    floors.push_back(
        {"append", "22 appends + fdatasync", [&](int) { return timedFloor(appendFile); }});
    floors.push_back({"overwrite", "22 pwrites over written bytes + fdatasync",
                      [&](int round) { return timedOverwriteFloor(overwriteFile, round); }});
    floors.push_back(
        {"printing",
         "the overwrite floor with a 74-byte unflushed append to a second file "
         "after each flush",
         [&](int round) { return timedOverwriteFloor(printingFile, round, rollFile); }});
    floors.push_back({"forward",
                      "22 pwrites of 512 bytes over written bytes, each on from the last, + "
                      "fdatasync",
                      [&](int round) { return timedForwardFloor(forward, round); }});
    floors.push_back({"call", "the file calls of 22 commands without the library's own work",
                      [&](int round) { return timedCallFloor(callFloor, round); }});

    timedReceipt(); // the first call creates the printer's files
    for (Floor& f : floors) {
        f.timed(0);
    }
    std::vector<double> receiptTimes;
    const std::size_t turns = floors.size() + 1; // the receipt's turn is the last
    for (int r = 0; r < receipts; ++r) {
        // Turn which goes first, so none always meets the disk right after the same other.
        std::vector<double> times(turns);
        for (std::size_t k = 0; k < turns; ++k) {
            const std::size_t turn = (k + static_cast<std::size_t>(r)) % turns;
            times[turn] = turn == floors.size() ? timedReceipt() : floors[turn].timed(r);
        }
        const double receipt = times.back();
        receiptTimes.push_back(receipt);
        for (std::size_t k = 0; k < floors.size(); ++k) {
            floors[k].times.push_back(times[k]);
            floors[k].ratios.push_back(receipt / times[k]);
        }
    }
    closeFloorFiles({appendFile, overwriteFile, printingFile, rollFile, callFloor.lock,
                     callFloor.folder, callFloor.roll, callFloor.journal.fd, forward.fd},
                    {"flush-floor.bin", "overwrite-floor.bin", "printing-floor.bin",
                     "printing-roll.bin", "piso.trava", "piso.bobina", "piso.estado", "piso.diario",
                     "piso.adiante"});

    const double receipt = median(receiptTimes);
    std::printf("%d receipts of %d calls, working folder %s\n", receipts, kCallsPerReceipt,
                pattern.c_str());
    std::printf("receipt:          median %.2f ms (min %.2f, max %.2f), %.1f us a call\n", receipt,
                *std::min_element(receiptTimes.begin(), receiptTimes.end()),
                *std::max_element(receiptTimes.begin(), receiptTimes.end()),
                receipt * 1000 / kCallsPerReceipt);
    for (const Floor& f : floors) {
        printFloor(f, receipt);
    }
    std::printf("above the floors: %.1f us a call (append), %.1f us a call (overwrite)\n",
                (receipt - median(floors[0].times)) * 1000 / kCallsPerReceipt,
                (receipt - median(floors[1].times)) * 1000 / kCallsPerReceipt);

    const int rateReceipts = std::max(1, receipts / 2);
    const double off = callsPerSecond(rateReceipts, 0);
    const double on = callsPerSecond(rateReceipts, 1);
    std::printf("protocol log off: %.0f calls/s (%.1f receipts/s)\n", off, off / kCallsPerReceipt);
    std::printf("protocol log on:  %.0f calls/s (%.1f receipts/s)\n", on, on / kCallsPerReceipt);
    return 0;
}
