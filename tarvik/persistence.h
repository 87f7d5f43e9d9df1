// The printer's lasting memory: the whole state as a text file in the working directory (the
// state file), and beside it a journal of what the commands changed since the state file was
// last written (journal.h). Writing the state file whole goes through a temporary file beside
// it, flushed to the disk and renamed over the old one, so a crash or a kill at any moment
// leaves either the old or the new file. The last line carries a checksum: a damaged or
// truncated file is detected, never half-read.
#ifndef TARVIK_PERSISTENCE_H
#define TARVIK_PERSISTENCE_H

#include "tarvik/journal.h"
#include "tarvik/state.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

inline constexpr const char* kStateFileName = "tarvik_estado.txt";
// The largest state file read: a full fiscal memory and every table take a few megabytes.
inline constexpr std::size_t kStateFileLimit = 32 * 1024 * 1024;

// The journal of the state file at `statePath`: the same name with this suffix.
inline constexpr const char* kJournalSuffix = ".diario";
std::string journalName(const std::string& statePath);

// Whose memory a state file is and what it was folded from: the printer's identity, which its
// journal names as well, the checksum of the state file it replaced ("-" for the printer's
// first) and the last record of that one's journal it took in. State files of earlier
// versions have none (an empty printer).
struct MemoryIdentity {
    std::string printer;
    std::string previous = "-";
    uint64_t previousSequence = 0;
};
std::string newPrinterIdentity();

std::string serialize(const State& state, const MemoryIdentity& identity = {});
std::optional<State> deserialize(const std::string& text, MemoryIdentity* identity = nullptr);

// Missing only when nothing stands at the name (a link to nowhere is Unreadable); Unreadable also
// for anything but a regular file, a file above the limit and a number out of its range.
// Unrepaired: the memory is sound but what a crash left could not be set right (a printout the
// roll lost could not be written back); the call fails and the next one tries again.
enum class LoadResult { Loaded, Missing, Unreadable, Unrepaired };

// What the files hold: the state file, and the journal's records that build on it applied.
struct StoredMemory {
    State state;
    std::string snapshot; // the state file's bytes
    std::string base;     // its checksum, which the journal's records name
    std::string journal;  // the journal's bytes (empty when there is none)
    bool journalExists = false;
    std::size_t journalEnd = 0;  // end of the last whole record: the journal's logical end
    std::size_t journalUsed = 0; // past the last byte that is not zero: beyond the logical
                                 // end, a write cut short
    uint64_t sequence = 0;       // of the last record applied
    std::string lastChecksum;    // its checksum (the state file's when there is none): the
                                 // next record names it
    bool staleRecords = false;   // records of an earlier state file, already folded into it
    MemoryIdentity identity;
    // The journal is the one of the state file this one replaced, all of it folded in: it is
    // replaced before the next record.
    bool journalStale = false;
    std::vector<Printout> printouts; // what the applied records printed, in order
};
// Unreadable also for a journal that is not a regular file, a damaged record with whole ones
// after it, a whole record that does not check out, or records that do not follow one
// another; and for a state file and a journal that do not belong to each other (another
// printer's, a newer state file's, none beside a state file that has one), or a journal with
// records and no state file, or no state file and no journal beside a paper roll that holds
// documents (a printer's first files are written before it prints).
LoadResult readMemory(const std::string& path, StoredMemory& out);

// The state the files hold (see readMemory); `rawText` is that state as a state file holds it.
LoadResult loadStateFile(const std::string& path, State& state, std::string& rawText);

// Writes `text` to `path` atomically (temporary file, fsync, rename, fsync of the folder). When
// `path` is a link, the file it points to is replaced and the link kept.
bool writeFileAtomically(const std::string& path, const std::string& text);

} // namespace tarvik

#endif
