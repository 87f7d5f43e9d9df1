// The state file's journal: what each command changed since the state file was last written
// whole, appended as one record per command. A record names the state file it builds on (by
// that file's checksum), its place in the run of records and the record before it (by that
// one's checksum; the first names the state file's), and ends with its own checksum, so a
// record cut short by a kill or a crash is seen as such and never half-applied, and records of
// two journals are never taken for one run.
//
//   DIARIO <sequence> <base checksum> <previous record's checksum> <payload bytes>
//   <payload: state-file lines of the changed sections, and `papel <offset> "<printout>"`>
//   FIM <checksum of the two parts above>
//
// (Records of earlier versions have no previous record's checksum.)
//
// The journal begins with a line naming the printer and the state file it belongs to:
//
//   DIARIO-DE <printer> <state file's checksum> <1: that state file is the printer's first>
//
// (a journal of an earlier version has none). Records follow one another after it. After the last
// one the file may hold a run of zero bytes: room written ahead of time, so that a record is
// written over bytes the disk already holds and its flush has no change of the file's size to
// commit. The journal's logical end is where its last whole record ends; anything but zeros beyond
// it is a record cut short.
#ifndef TARVIK_JOURNAL_H
#define TARVIK_JOURNAL_H

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

struct JournalRecord {
    std::size_t end = 0; // offset just past the record in the journal
    uint64_t sequence = 0;
    std::string base;
    std::string previous; // the record before's checksum (empty in an earlier version's record)
    std::string checksum; // its own
    std::string_view payload;
};

struct JournalHeader {
    bool present = false;
    std::string printer;
    std::string base;
    bool origin = false; // the state file it names is the printer's first
};

struct JournalScan {
    JournalHeader header;
    std::size_t begin = 0;              // where the records begin: after the header
    std::vector<JournalRecord> records; // the whole records, in order
    std::size_t wholeEnd = 0;           // where the last whole record ends: the logical end
    std::size_t usedEnd = 0; // just past the last byte that is not zero (wholeEnd at the least)
    // A broken record with whole records after it, or a record whose bytes are all there
    // and whose checksum fails (not cut short but damaged), or a header that does not parse.
    bool damaged = false;
};

std::string journalHeader(const std::string& printer, const std::string& base, bool origin);

std::string journalRecord(uint64_t sequence, const std::string& base, const std::string& previous,
                          std::string_view payload);
// The checksum a record made by journalRecord ends with.
std::string recordChecksum(std::string_view record);
// The records of `bytes` (which must outlive the result).
JournalScan scanJournal(std::string_view bytes);
// Bytes beyond the logical end other than zeros: what a write of one record cut short left (its
// start, or pieces of it with zeros where its pages never reached the disk).
inline bool cutRecord(const JournalScan& scan) {
    return scan.usedEnd > scan.wholeEnd;
}

// The printout a record carries: the text the command appended to the paper roll at `offset`.
struct Printout {
    int64_t offset = -1;
    std::string text;
};
std::string printoutLine(const Printout& printout);
// Whether `line` is a printout line; `out` gets it when it is well formed.
bool isPrintoutLine(std::string_view line);
bool parsePrintoutLine(std::string_view line, Printout& out);

} // namespace tarvik

#endif
