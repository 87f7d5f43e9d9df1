#include "tarvik/store.h"

#include "tarvik/commit.h"
#include "tarvik/errors.h"
#include "tarvik/files.h"
#include "tarvik/journal.h"
#include "tarvik/paperroll.h"
#include "tarvik/stateformat.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvik {

namespace {

const std::string& journalPath() {
    static const std::string path = journalName(kStateFileName);
    return path;
}

const char* journalPathName() {
    return journalPath().c_str();
}

// Takes a printout that was not answered off the roll. Should the cut fail too, the roll stays
// longer than the memory says, and the next command that prints refuses rather than build on it.
bool cutBackUnanswered(int roll, int64_t length) {
    return ::ftruncate(roll, static_cast<off_t>(length)) == 0;
}

int64_t nanoseconds(const timespec& t) {
    return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

Store::FileId idOf(const struct stat& info) {
    return {true,
            info.st_dev,
            info.st_ino,
            info.st_size,
            nanoseconds(info.st_mtim),
            nanoseconds(info.st_ctim)};
}

Store::FileId idAt(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return {};
    }
    return idOf(info);
}

// The journal's identity and size, without its times (files.h): its bytes at the logical end
// tell whether it changed (journalEndsAsHeld). `fd` < 0: the file at the journal's name. False
// when there is none (errno tells why).
bool journalIdentity(int fd, Store::FileId& id) {
    FileShape shape;
    if (!shapeOf(fd, journalPathName(), shape)) {
        return false;
    }
    id = {};
    id.exists = true;
    if (!shape.regular) {
        id.inode = ~ino_t{0}; // something that is not the journal held
        return true;
    }
    id.device = static_cast<dev_t>(shape.device);
    id.inode = static_cast<ino_t>(shape.inode);
    id.size = static_cast<off_t>(shape.size);
    return true;
}

// A file changed so recently that a change after ours may carry the same times: file times
// move in steps of the kernel's coarse clock (of a second or two on some file systems).
bool recent(const Store::FileId& id) {
    static const int64_t tick = [] {
        timespec step{};
        const int64_t coarse =
            ::clock_getres(CLOCK_REALTIME_COARSE, &step) == 0 ? nanoseconds(step) : 10'000'000;
        return std::clamp<int64_t>(2 * coarse, 2'000'000, 100'000'000);
    }();
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const int64_t newest = std::max(id.modified, id.changed);
    const bool wholeSeconds = id.modified % 1'000'000'000 == 0;
    return newest > nanoseconds(now) - (wholeSeconds ? 3'000'000'000 : tick);
}

// The state file's checksum, from its last line.
std::string checksumOf(const std::string& snapshot) {
    return snapshot.size() > 17 ? snapshot.substr(snapshot.size() - 17, 16) : std::string();
}

// Writes zeros over [from, to) of the file at `path`, which keeps its size: page by page from
// the end back, so that a kill in the middle leaves a shorter start of what was there, which the
// next load takes for a cut write as well.
bool zeroFile(const std::string& path, std::size_t from, std::size_t to) {
    const int fd = openRegularForUpdate(path);
    if (fd < 0) {
        return false;
    }
    constexpr std::size_t kPage = 4096;
    const std::string zeros(kPage, '\0');
    bool done = true;
    while (done && to > from) {
        const std::size_t start = std::max(from, (to - 1) / kPage * kPage);
        done = writeAllAt(fd, std::string_view(zeros).substr(0, to - start),
                          static_cast<int64_t>(start));
        to = start;
    }
    ::close(fd);
    return done;
}

bool syncRoll() {
    struct stat info {};
    if (::lstat(kPaperRollName, &info) != 0) {
        return true;
    }
    const int fd = openRegularForWriting(kPaperRollName, false);
    if (fd < 0) {
        return false;
    }
    const bool done = ::fsync(fd) == 0;
    ::close(fd);
    return done;
}

// The temporary files `writeFileAtomically` leaves for `path` when killed before its rename.
void removeTemporariesOf(const char* path) {
    std::string target = path;
    char resolved[PATH_MAX];
    if (::realpath(path, resolved) != nullptr) {
        target = resolved;
    }
    const auto slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash);
    const std::string prefix =
        (slash == std::string::npos ? target : target.substr(slash + 1)) + ".tmp.";
    DIR* dir = ::opendir(folder.empty() ? "/" : folder.c_str());
    if (dir == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
            name.find_first_not_of("0123456789", prefix.size()) != std::string::npos) {
            continue;
        }
        const std::string path = folder + "/" + name;
        struct stat info {};
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
            ::unlink(path.c_str());
        }
    }
    ::closedir(dir);
}

// Temporary state files and journals of a writer killed before its rename. Every writer works
// under the directory's lock, so none of them belongs to a writer still at work.
void removeStaleTemporaries() {
    removeTemporariesOf(kStateFileName);
    removeTemporariesOf(journalPathName());
}

// Copies the state without its fiscal memory, whose records are only ever added, over `into`:
// assigned over the copy before it, its strings and lists keep their room, since this runs at
// every command.
void copyWithoutFiscalMemory(State& state, State& into) {
    std::vector<ReductionRecord> records;
    records.swap(state.fiscalMemory);
    into = state;
    records.swap(state.fiscalMemory);
}

// For writing at the logical end, and for reading back its last record. (Not in append mode:
// a record is mostly written over the room ahead.)
int openJournal(bool create) {
    int fd;
    do {
        fd = ::open(journalPath().c_str(), O_RDWR | (create ? O_CREAT : 0) | O_NONBLOCK | O_CLOEXEC,
                    0644);
    } while (fd < 0 && errno == EINTR);
    struct stat info {};
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

bool Store::unchanged() const {
    const FileId snapshot = idAt(kStateFileName);
    if (snapshot != snapshotId_) {
        return false;
    }
    std::string bytes;
    if (recent(snapshot) &&
        (readRegularFile(kStateFileName, kStateFileLimit, bytes) != ReadResult::Read ||
         bytes != snapshot_)) {
        return false;
    }
    FileId journal;
    if (!journalIdentity(-1, journal)) {
        return !journalId_.exists && errno == ENOENT;
    }
    return journal == journalId_ && journalEndsAsHeld();
}

// A record of another process goes over the room ahead: the journal's size stays, and its times
// move only with the kernel's coarse clock. So the bytes are looked at, every time: the last
// record as this process wrote or read it, and the first byte after it, which is no longer zero
// once a record follows.
bool Store::journalEndsAsHeld() const {
    const std::size_t size = static_cast<std::size_t>(journalId_.size);
    if (journalEnd_ > size || journalTail_.size() > journalEnd_) {
        return false;
    }
    const std::size_t count = journalTail_.size() + (journalEnd_ < size ? 1 : 0);
    if (count == 0) {
        return true;
    }
    const int fd = journalFd_ >= 0
                       ? journalFd_
                       : ::open(journalPath().c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    std::string bytes;
    const bool read =
        readAllAt(fd, static_cast<int64_t>(journalEnd_ - journalTail_.size()), count, bytes);
    if (fd != journalFd_) {
        ::close(fd);
    }
    return read && bytes.compare(0, journalTail_.size(), journalTail_) == 0 &&
           (count == journalTail_.size() || bytes.back() == '\0');
}

Store::~Store() {
    closeJournal();
    closeRoll();
}

void Store::ownFiles() {
    const uint64_t self = processGeneration();
    if (owner_ != self) {
        // A forked child holds copies of its parent's descriptors: it leaves them to it.
        if (journalFd_ >= 0) {
            ::close(journalFd_);
        }
        if (rollFd_ >= 0) {
            ::close(rollFd_);
        }
        journalFd_ = -1;
        rollFd_ = -1;
        owner_ = self;
    }
}

void Store::closeJournal() {
    if (journalFd_ >= 0) {
        ::close(journalFd_);
        journalFd_ = -1;
    }
}

void Store::closeRoll() {
    if (rollFd_ >= 0) {
        ::close(rollFd_);
        rollFd_ = -1;
    }
}

LoadResult Store::settleRoll(bool fresh) {
    std::vector<Printout> printouts;
    printouts.swap(loadedPrintouts_);
    FileShape info;
    if (!shapeOf(-1, kPaperRollName, info) || !info.regular) {
        closeRoll();
        return LoadResult::Loaded;
    }
    if (rollFd_ >= 0 && (info.device != rollDevice_ || info.inode != rollInode_)) {
        closeRoll(); // another file stands at the name now
    }
    rollChecked_ = rollFd_ >= 0;
    rollSize_ = info.size;
    const int64_t length = state_.rollLength;
    if (length < 0 || (info.size == length && !fresh)) {
        return LoadResult::Loaded;
    }
    if (info.size > length && unanswered_.offset == length) {
        // The printout of the command this process refused, whose cut failed: cut exactly
        // that. While the cut fails, the commit refuses to print after it (89).
        if (cutUnanswered(unanswered_)) {
            unanswered_ = {};
        }
        rollChecked_ = false;
        return LoadResult::Loaded;
    }
    if (info.size > length && identity_.printer.empty() && info.size - length <= kLargestCut) {
        // An earlier version printed before it wrote its memory: one command's printout,
        // never answered, may follow what the memory took.
        cutRollTo(length);
        rollChecked_ = false;
        return LoadResult::Loaded;
    }
    if (!fresh) {
        forget(); // the journal's printouts are needed: read the files again
        return load();
    }
    switch (checkRoll(length, printouts)) {
    case RollCheck::Agrees:
        break;
    case RollCheck::Foreign:
        forget();
        return LoadResult::Unreadable;
    case RollCheck::Unrepaired:
        forget();
        return LoadResult::Unrepaired;
    }
    rollChecked_ = rollChecked_ && info.size == length; // looked at again when written
    return LoadResult::Loaded;
}

LoadResult Store::load() {
    if (broken_) {
        return LoadResult::Unreadable;
    }
    ownFiles();
    rollChecked_ = false;
    const bool fresh = !valid_ || !unchanged();
    if (fresh) {
        const LoadResult result = reload();
        if (result != LoadResult::Loaded) {
            return result;
        }
    }
    const LoadResult settled = settleRoll(fresh);
    if (settled == LoadResult::Loaded && cutEnd_ > journalEnd_) {
        // The cut record goes back to zeros (the room ahead stays) once the memory is known
        // to be whole: a record written after it would otherwise make the journal look
        // damaged. The next record's flush takes the zeros to the disk with it.
        journalWhole_ = zeroFile(journalPath(), journalEnd_, cutEnd_);
    }
    cutEnd_ = 0;
    return settled;
}

LoadResult Store::reload() {
    valid_ = false;
    closeJournal();
    StoredMemory memory;
    const LoadResult result = readMemory(kStateFileName, memory);
    if (result != LoadResult::Loaded) {
        return result;
    }
    // What a killed or crashed writer left: the cut end of a record, records already folded
    // into the state file, a temporary file, a printout the roll lost.
    journalWhole_ = true;
    identity_ = memory.identity;
    // A journal whose records were all folded into the state file is replaced before the next
    // record (loading writes nothing it need not).
    journalStale_ = memory.journalStale || (memory.staleRecords && memory.sequence == 0);
    // A cut record is zeroed once the roll is found to be the memory's (load).
    cutEnd_ = !journalStale_ && memory.journalUsed > memory.journalEnd ? memory.journalUsed : 0;
    removeStaleTemporaries();
    state_ = std::move(memory.state);
    loadedPrintouts_ = std::move(memory.printouts); // for the roll's check (settleRoll)
    snapshot_ = std::move(memory.snapshot);
    base_ = memory.base;
    sequence_ = memory.sequence;
    lastChecksum_ = memory.lastChecksum;
    journalTail_.clear();
    journalEnd_ = memory.journalEnd;
    const JournalScan scan =
        scanJournal(std::string_view(memory.journal).substr(0, memory.journalEnd));
    if (!scan.records.empty()) {
        const std::size_t begin =
            scan.records.size() > 1 ? scan.records[scan.records.size() - 2].end : scan.begin;
        journalTail_ = memory.journal.substr(begin, memory.journalEnd - begin);
    }
    snapshotId_ = idAt(kStateFileName);
    // Held open from here on (when it can be written): every later call reads the journal's
    // end back through it, and the next record is written through it.
    journalFd_ = openJournal(false);
    if (journalFd_ < 0 || !journalIdentity(journalFd_, journalId_)) {
        closeJournal();
        journalId_ = {};
        journalIdentity(-1, journalId_);
    }
    rollUnflushed_ = true; // another process's printouts may not have reached the disk yet
    haveBase_ = true;
    held();
    return LoadResult::Loaded;
}

void Store::held() {
    copyWithoutFiscalMemory(state_, committed_);
    committedReductions_ = state_.fiscalMemory.size();
    valid_ = true;
}

void Store::start(State state) {
    state_ = std::move(state);
    copyWithoutFiscalMemory(state_, committed_);
    committedReductions_ = state_.fiscalMemory.size();
    valid_ = false;
    haveBase_ = false;
    broken_ = false;
    identity_ = {newPrinterIdentity(), "-", 0};
    journalStale_ = false;
    rollUnflushed_ = false; // what the roll holds belongs to the memory that is gone
    unanswered_ = {};
    closeJournal();
}

int Store::commit(const std::vector<std::string>& lines) {
    if (!haveBase_) {
        // A printer with nothing on the disk: a call that changed nothing and printed nothing
        // leaves the folder as it was (a status query writes nothing).
        if (lines.empty() && unchangedSinceHeld()) {
            return err::Ok;
        }
        if (!writeBase()) {
            forget();
            return err::FiscalMemoryWrite;
        }
    }
    int roll = -1;
    int64_t before = 0;
    Printout printout;
    if (!rollChecked_) {
        closeRoll(); // not known to be the file at the roll's name now
    }
    const bool checked = rollChecked_;
    rollChecked_ = false;
    if (!lines.empty()) {
        if (rollFd_ < 0) {
            rollFd_ = openRegularForWriting(kPaperRollName, false);
        }
        roll = rollFd_;
        // The size this call saw at the name is the held file's; a file opened now is looked at.
        FileShape info;
        if (roll < 0 || (!checked && !shapeOf(roll, nullptr, info))) {
            closeRoll();
            forget();
            return err::Incomplete;
        }
        if (!checked) {
            rollDevice_ = info.device;
            rollInode_ = info.inode;
            rollSize_ = info.size;
        }
        before = rollSize_;
        if (committed_.rollLength >= 0 && before > committed_.rollLength) {
            // Paper the memory never took (its cut failed) is still there: what follows it
            // would take it into the memory.
            closeRoll();
            forget();
            return err::Incomplete;
        }
        printout.text = rollText(lines);
        printout.offset = before;
        state_.rollLength = before + static_cast<int64_t>(printout.text.size());
    } else if (state_.rollLength < 0) {
        state_.rollLength = rollSizeOnDisk();
    }
    // A printout whose cut fails stays known to this process: the next load cuts exactly it.
    const auto cutBack = [&] {
        if (!cutBackUnanswered(roll, before)) {
            unanswered_ = printout;
        }
    };
    const auto printOnRoll = [&] {
        if (roll < 0 || writeAllAt(roll, printout.text, before)) {
            return true;
        }
        cutBack();
        closeRoll();
        return false;
    };
    if (state_.fiscalMemory.size() < committedReductions_) {
        if (!printOnRoll()) { // the printout is already cut back and the roll closed
            forget();
            return err::Incomplete;
        }
        const int result = writeWhole(roll);
        if (result != err::Ok) {
            if (roll >= 0) {
                cutBack();
            }
            forget();
        }
        return result;
    }

    std::string payload;
    payload.reserve(4096);
    for (int section = 0; section < kSectionCount; ++section) {
        if (!sameSection(committed_, state_, section)) {
            writeSectionChange(committed_, state_, section, payload);
        }
    }
    if (state_.fiscalMemory.size() > committedReductions_) {
        payload += "memoria " + std::to_string(committedReductions_) + "\n";
        writeReductions(state_, committedReductions_, payload);
    }
    if (payload.empty() && roll < 0) {
        return err::Ok;
    }
    if (roll >= 0) {
        payload += printoutLine(printout);
    }
    // A memory of an earlier version gets the identities at its first write; a journal all
    // folded in is replaced before it takes a record.
    if ((identity_.printer.empty() && !foldCommitted()) || !journalReady()) {
        forget();
        return err::FiscalMemoryWrite;
    }
    std::string record = journalRecord(sequence_ + 1, base_, lastChecksum_, payload);
    if (journalEnd_ + record.size() > kStateFileLimit) {
        // A journal full to its bound (folds kept failing): the memory before this command is
        // folded now, and the command goes to the fresh journal; while that fails too, every
        // command that changes the state answers 121.
        if (!foldCommitted() || !journalReady()) {
            forget();
            return err::FiscalMemoryWrite;
        }
        record = journalRecord(sequence_ + 1, base_, lastChecksum_, payload);
    }
    const int journal = journalFd_;
    const std::size_t at = journalEnd_;
    const std::size_t size = static_cast<std::size_t>(journalId_.size);
    if (at > size || at + record.size() > kStateFileLimit) {
        closeJournal();
        forget();
        return err::FiscalMemoryWrite;
    }
    // Out of room: the record and new room after it in one write (the state file's reader
    // takes a journal up to the same bound).
    const bool grows = at + record.size() > size;
    std::string grown;
    if (grows) {
        grown = record;
        grown.append(std::min(kRoomAhead, kStateFileLimit - at - record.size()), '\0');
    }
    const bool durable = writeAllAt(journal, grows ? grown : record, static_cast<int64_t>(at)) &&
                         ::fdatasync(journal) == 0;
    // The printout goes on the roll once the record that carries it is on the disk: a kill
    // before that leaves a roll shorter than the memory, which the next load writes the
    // printout back to, and never paper the memory does not know of.
    if (!durable || !printOnRoll()) {
        if (!takeBackRecord(at, record.size(), size, grows)) {
            setJournalAside();
        }
        closeJournal();
        forget();
        return durable ? err::Incomplete : err::FiscalMemoryWrite;
    }
    if (grows) {
        journalId_.size = static_cast<off_t>(at + grown.size());
    }
    journalEnd_ = at + record.size();
    if (roll >= 0) {
        rollUnflushed_ = true;
    }
    ++sequence_;
    lastChecksum_ = recordChecksum(record);
    journalTail_ = record;
    held();
    if (journalEnd_ >= 4 * kFoldAt ||
        (journalEnd_ >= kFoldAt && state_.current.kind == DocKind::None)) {
        fold();
    }
    return err::Ok;
}

// What reached the journal of a record goes back to zeros and the file to its size, and that
// is flushed too, or a record of a command answered as not done could come back at the next
// load. False when that fails.
bool Store::takeBackRecord(std::size_t at, std::size_t length, std::size_t size, bool grew) {
    const int journal = journalFd_;
    const std::size_t written = std::min(at + length, size);
    std::string there;
    const bool landed =
        written > at && (!readAllAt(journal, static_cast<int64_t>(at), written - at, there) ||
                         there.find_first_not_of('\0') != std::string::npos);
    bool undone = !grew || ::ftruncate(journal, static_cast<off_t>(size)) == 0;
    if (undone && landed) {
        undone = writeAllAt(journal, std::string(written - at, '\0'), static_cast<int64_t>(at));
    }
    if (undone && (grew || landed)) {
        undone = ::fdatasync(journal) == 0;
    }
    return undone;
}

// When even taking a record back fails, what the disk holds is unknown and a command answered
// as not done could come back at the next load: the journal is renamed out of the way (to the
// first free `.recusado`, `.recusado.N`), so that every call of every process answers 85 until
// the operator has looked into the disk, and this process refuses every later call as well.
// A journal that cannot be moved keeps its record; its state file is moved instead, since a
// journal without the state file it names is a lost memory (85) as well.
void Store::setJournalAside() {
    broken_ = true;
    if (::rename(journalPathName(), freeName(journalPath() + ".recusado").c_str()) != 0) {
        const std::string aside = freeName(std::string(kStateFileName) + ".recusado");
        [[maybe_unused]] const int moved = ::rename(kStateFileName, aside.c_str());
        // (Should that fail too, the disk takes no change at all: this process refuses every
        // later call, and nothing more can keep another from reading the record back.)
    }
}

// The journal open for the next record, as this call found it; one whose records the state
// file already took in is replaced first (a record after them would name another state file).
bool Store::journalReady() {
    if (journalStale_ && !freshJournal()) {
        return false;
    }
    if (journalFd_ < 0) {
        journalFd_ = openJournal(true);
        FileId opened;
        if (journalFd_ >= 0 && !journalIdentity(journalFd_, opened)) {
            closeJournal();
        } else if (journalFd_ >= 0 && !journalId_.exists) {
            journalId_ = opened; // created just now
        } else if (journalFd_ >= 0 && opened != journalId_) {
            closeJournal(); // not the journal this call looked at: the next call reads the files
        }
    }
    if (journalFd_ < 0 || !journalWhole_) {
        closeJournal();
        return false;
    }
    return true;
}

bool Store::unchangedSinceHeld() const {
    if (state_.fiscalMemory.size() != committedReductions_) {
        return false;
    }
    for (int section = 0; section < kSectionCount; ++section) {
        if (!sameSection(committed_, state_, section)) {
            return false;
        }
    }
    return true;
}

// The memory as it stood before the command, written as the first state file of a printer
// with nothing on the disk yet, with the roll as long as it is now: the command itself goes to
// the journal like any other, so a kill at any moment leaves both files telling the same.
bool Store::writeBase() {
    int64_t rollNow = 0;
    FileShape roll;
    if (shapeOf(-1, kPaperRollName, roll) && roll.regular) {
        rollNow = roll.size;
    }
    committed_.rollLength = rollNow;
    if (!foldCommitted(true)) {
        return false;
    }
    state_.rollLength = rollNow;
    rollChecked_ = false; // looked at again by the commit
    return true;
}

// Folds the memory as it stood before the command (the command itself goes to the journal).
bool Store::foldCommitted(bool first) {
    State before = committed_;
    before.fiscalMemory.assign(state_.fiscalMemory.begin(),
                               state_.fiscalMemory.begin() +
                                   static_cast<std::ptrdiff_t>(committedReductions_));
    State after = std::move(state_);
    state_ = std::move(before);
    const bool written = fold(first);
    state_ = std::move(after);
    return written;
}

// A journal that names the state file held and holds no record yet, with room ahead, in place
// of the one at its name (written whole beside it and renamed over it).
bool Store::freshJournal() {
    const std::string header = journalHeader(identity_.printer, base_, identity_.previous == "-");
    std::string text = header;
    text.append(kRoomAhead, '\0');
    closeJournal();
    if (!writeFileAtomically(journalPath(), text)) {
        return false;
    }
    journalId_ = {};
    journalIdentity(-1, journalId_);
    journalEnd_ = header.size();
    journalTail_.clear();
    sequence_ = 0;
    lastChecksum_ = base_;
    journalWhole_ = true;
    journalStale_ = false;
    return true;
}

// The whole state to the state file: a change the journal cannot carry. The printout is flushed
// first, since no journal record carries it.
int Store::writeWhole(int roll) {
    if (roll >= 0 && ::fsync(roll) != 0) {
        return err::Incomplete;
    }
    rollUnflushed_ = roll >= 0 ? false : rollUnflushed_;
    return fold() ? err::Ok : err::FiscalMemoryWrite;
}

// Folds the journal into the state file: a new state file naming the printer, the state file
// it replaces and the last record it takes in, then a fresh journal naming it. The roll is
// flushed first: the journal's printouts are about to go. A crash between the two leaves the
// old journal, whose records the new state file took in, which the next load passes over. The
// printer's first state file, and one that replaces an earlier version's file with nothing in
// its journal, come after their journal instead: a kill between the two then leaves a journal
// with nothing in it.
bool Store::fold(bool first) {
    if (rollUnflushed_ && !syncRoll()) {
        return false;
    }
    // A journal whose records the state file already took in is replaced first: the state
    // file written next names this one as the one it replaced, with none of its records.
    if (!first && journalStale_ && !identity_.printer.empty() && !freshJournal()) {
        return false;
    }
    rollUnflushed_ = false;
    removeStaleTemporaries();
    const bool earlier = !first && identity_.printer.empty();
    MemoryIdentity identity{earlier ? newPrinterIdentity() : identity_.printer, first ? "-" : base_,
                            first ? 0 : sequence_};
    std::string text = serialize(state_, identity);
    const bool journalFirst = first || (earlier && sequence_ == 0);
    const MemoryIdentity was = identity_;
    const std::string wasBase = base_;
    identity_ = identity;
    base_ = checksumOf(text);
    if (journalFirst && !freshJournal()) {
        identity_ = was;
        base_ = wasBase;
        return false;
    }
    if (!writeFileAtomically(kStateFileName, text)) {
        identity_ = was;
        base_ = wasBase;
        valid_ = valid_ && !journalFirst;
        return false;
    }
    snapshot_ = std::move(text);
    snapshotId_ = idAt(kStateFileName);
    haveBase_ = true;
    if (!journalFirst && !freshJournal()) {
        // Its records were taken in by the state file just written: the next load passes over
        // them, and the next record replaces the journal first. Until then this process
        // cannot tell the files unchanged.
        valid_ = false;
        journalStale_ = true;
        journalId_ = {};
        return true;
    }
    held();
    return true;
}

} // namespace tarvik
