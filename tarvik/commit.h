// The paper roll's side of a command's commit. The state that records the roll's new length
// (with the printout itself) goes to the journal and is flushed (store.h), then the printout
// is written to the roll; the journal's flush makes both durable, so the roll needs no flush of
// its own:
//  - a kill between the two, or a crash of the computer that loses the roll's unflushed tail,
//    leaves a roll shorter than the state says: the next load writes the journal's printouts
//    back (repairRoll), so either both show the command or neither does;
//  - a roll longer than the state says holds paper the memory never took (an earlier version
//    printed first and wrote the journal after): the next call cuts it back (settleRoll).
// The roll is flushed before the journal is folded into the state file. Every call of every
// process does this under the working directory's lock.
#ifndef TARVIK_COMMIT_H
#define TARVIK_COMMIT_H

#include "tarvik/journal.h"
#include "tarvik/state.h"

#include <string>
#include <vector>

namespace tarvik {

// Cuts from the paper roll what the state never committed. A cut that fails leaves the roll
// longer than the state says, which the commit sees and refuses to print after.
void settleRoll(const State& state);

// Writes back what the journal's last records printed when the roll lost it: their printouts
// join up to the state's roll length, and the roll holds the start of that run (a roll
// shorter than that was emptied or replaced by hand and is simply continued).
void repairRoll(const State& state, const std::vector<Printout>& printouts);

// The printout's lines as the roll holds them.
std::string rollText(const std::vector<std::string>& lines);

int64_t rollSizeOnDisk();

} // namespace tarvik

#endif
