// The printer's memory between calls. The state stays in memory while the files on the disk are
// as this process left them (the state file: same file, size and times, and compared byte for
// byte when changed within the last moments, since its times may not have moved; the journal:
// same file and size, and its last record and the byte after it as this process left them);
// otherwise it is read again.
// Each command that changes the state writes one journal record (the sections it changed and
// its printout) at the journal's logical end with one write and one flush, then its printout to
// the roll, before it is answered. The journal is given room ahead in zeros, written with a
// fresh journal and together with the record that runs out of room, so most records land on
// bytes the disk already holds and their flush has no change of the file's size to commit. The
// journal is folded into the state file when it has grown and no document is open. The state
// file names the printer and the state file it replaced, the journal the printer and its state
// file (persistence.h): files that do not belong together are a lost memory. Used under the
// working directory's lock (files.h), one call at a time.
#ifndef TARVIK_STORE_H
#define TARVIK_STORE_H

#include "tarvik/persistence.h"
#include "tarvik/state.h"

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tarvik {

class Store {
public:
    // The journal is folded into the state file once it is this large and no document is open,
    // and at four times this size in any case.
    static constexpr std::size_t kFoldAt = 256 * 1024;
    // The zeros written after a record that finds no room left: the room for the next ones.
    static constexpr std::size_t kRoomAhead = 64 * 1024;
    // The most paper cut back from the roll of an earlier version's memory, which printed
    // before it wrote its memory: the printout of one command never answered.
    static constexpr int64_t kLargestCut = 64 * 1024;

    // Brings the state up to what the files hold; a cut journal tail is zeroed, a printout the
    // roll lost is written back (Unrepaired when that fails), the printout of a command this
    // process refused is cut back, temporary files of a writer killed at work are removed. A
    // roll that does not end where the memory says is Unreadable (commit.h). Unreadable also
    // after a command's taking back failed in this process: it no longer knows what the disk
    // holds.
    LoadResult load();
    State& state() { return state_; }
    // A printer with no memory on the disk (none yet, or a lost one put aside): the next commit
    // that changes something writes its first state file and journal.
    void start(State state);
    // Makes the command durable: what it changed in the journal, then its printout on the roll.
    // 0; 89 when the roll cannot be written, 121 when the state cannot (nothing is committed).
    // A command that changed nothing and printed nothing writes nothing.
    int commit(const std::vector<std::string>& lines);
    // Drops the state held in memory: the next call reads the files.
    void forget() { valid_ = false; }

    Store() = default;
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    struct FileId {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        int64_t modified = 0; // nanoseconds
        int64_t changed = 0;
        bool operator==(const FileId&) const = default;
    };

private:
    LoadResult reload();
    bool unchanged() const;
    // Whether the journal still ends, at the logical end, as this process left it.
    bool journalEndsAsHeld() const;
    int writeWhole(int roll);
    bool writeBase();
    bool journalReady();
    bool takeBackRecord(std::size_t at, std::size_t length, std::size_t size, bool grew);
    void setJournalAside();
    bool unchangedSinceHeld() const;
    bool fold(bool first = false);
    bool foldCommitted(bool first = false);
    bool freshJournal();
    void held(); // the state now in memory is the one on the disk
    // Looks at the roll: at a load that read the files (`fresh`) it is checked against the
    // memory and what it lost is written back; the printout this process refused is cut back.
    LoadResult settleRoll(bool fresh);
    // The journal and the roll stay open between calls (the state's own descriptors are not
    // shared with a child process: one that forks opens its own).
    void ownFiles();
    void closeJournal();
    void closeRoll();

    State state_;
    State committed_; // as the files hold it, without the fiscal memory
    std::size_t committedReductions_ = 0;
    bool valid_ = false;    // state_ is what the files hold
    bool haveBase_ = false; // a state file the journal builds on
    std::string snapshot_;  // the state file's bytes
    std::string base_;      // its checksum
    FileId snapshotId_;
    FileId journalId_;
    std::string journalTail_;    // the journal's last record
    std::size_t journalEnd_ = 0; // where it ends: the next record goes there
    std::size_t cutEnd_ = 0;     // past a cut record after it, which a load zeroes
    uint64_t sequence_ = 0;
    std::string lastChecksum_; // of the last record (the state file's when there is none)
    std::vector<Printout> loadedPrintouts_; // of the records the last reload applied
    Printout unanswered_;      // a printout refused whose cut failed: still on the roll's end
    bool journalWhole_ = true; // nothing but zeros after the journal's last whole record
    bool rollUnflushed_ = false;
    bool broken_ = false;       // a command refused could not be taken back from the journal
    MemoryIdentity identity_;   // of the state file held (no printer: an earlier version's)
    bool journalStale_ = false; // the journal's records are all in the state file
    uint64_t owner_ = 0;        // processGeneration() of the process that opened them
    int journalFd_ = -1;        // on the file journalId_ names, once written to
    int rollFd_ = -1;
    bool rollChecked_ = false; // rollFd_ is the file at the roll's name, seen in this call
    int64_t rollSize_ = 0;     // its size then
    uint64_t rollDevice_ = 0;
    uint64_t rollInode_ = 0;
};

} // namespace tarvik

#endif
