// The lines of the state file. Each kind of line (`rate`, `pay`, `doc`, `z`...) has one field
// list, used both to write the line and to read it back, so a field cannot be written and
// forgotten on reading. The state is cut into sections (one table row, the counters, the open
// document, ...) so that the journal can carry only the sections a command changed; a section
// is written in exactly the lines a whole state file holds for it.
#ifndef TARVIK_STATEFORMAT_H
#define TARVIK_STATEFORMAT_H

#include "tarvik/state.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

inline constexpr std::string_view kStateMagic = "TARVIK-ESTADO 1";

// Every part of the state but the fiscal memory is in one of these sections, numbered in file
// order; the fiscal memory's records only ever grow in number and follow them.
inline constexpr int kSectionCount = 95;
void writeSection(const State& state, int section, std::string& out);
bool sameSection(const State& a, const State& b, int section);
// What turns a section of `before` into that of `after`, for the journal: the section whole,
// after a `novo` line for a document, or the open document's own line and the items and
// payments it gained.
void writeSectionChange(const State& before, const State& after, int section, std::string& out);
bool sameReduction(const ReductionRecord& a, const ReductionRecord& b);
// Appends the fiscal memory's records from `from` on.
void writeReductions(const State& state, std::size_t from, std::string& out);

uint64_t textHash(std::string_view text);
std::string hashText(uint64_t hash); // 16 hexadecimal digits

// Applies state-file lines to a state, in file order. A `user` line replaces all the users
// (the first of a run clears them); a `doc` line sets its document's own fields and the `item`
// and `payment` lines after it add to it; the journal's `novo` line empties a document first
// and `memoria N` cuts the fiscal memory back to N records before the `z` lines that follow it
// add theirs.
class StateReader {
public:
    explicit StateReader(State& state) : state_(state) {}
    // False when the line is not a state line or a field is out of its form.
    bool apply(std::string_view line);
    bool sawCounters() const { return sawCounters_; }

private:
    State& state_;
    bool usersCleared_ = false;
    bool sawCounters_ = false;
};

// Splits a line into its fields: texts in quotes, with escapes, come back with a leading
// '\x01' marking them as texts. False when a quote is not closed or an escape is broken.
bool tokenize(std::string_view line, std::vector<std::string>& out);
// Appends `value` quoted and escaped as the state file writes texts.
void appendQuoted(std::string& out, std::string_view value);

} // namespace tarvik

#endif
