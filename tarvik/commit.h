// The paper roll's side of a command's commit. The state that records the roll's new length
// (with the printout itself) goes to the journal and is flushed (store.h), then the printout
// is written to the roll; the journal's flush makes both durable, so the roll needs no flush of
// its own. The roll is the memory's witness: at every load it must end where the memory says,
// with the printout of the memory's last printing command:
//  - a kill between the two, or a crash of the computer that loses the roll's unflushed tail,
//    leaves a roll shorter than the state says (or zeros where its last pages were): the load
//    writes the journal's printouts back, only where paper is missing (checkRoll);
//  - paper the memory never took is cut back only when it is the printout of the one command
//    refused and never answered, as the process that refused it knows it (cutUnanswered);
//  - anything else (paper beyond the memory, paper that differs from what the memory printed,
//    a roll shorter than the journal can make up) is a roll that does not belong to the memory.
// The roll is flushed before the journal is folded into the state file. Every call of every
// process does this under the working directory's lock.
#ifndef TARVIK_COMMIT_H
#define TARVIK_COMMIT_H

#include "tarvik/journal.h"
#include "tarvik/state.h"

#include <string>
#include <vector>

namespace tarvik {

enum class RollCheck {
    Agrees,     // as the memory says (or no roll yet, or one emptied or removed: new paper)
    Foreign,    // not the memory's roll: nothing was written
    Unrepaired, // paper the roll lost could not be written back
};

// Checks the roll at its name against a memory whose roll ends at `length` and whose journal
// printed `printouts` (in order), and writes back what the roll lost of their run (the
// printouts that join up to `length`). Paper is never written over: a byte that differs from
// the printout, other than a zero a crash left, makes the roll Foreign.
RollCheck checkRoll(int64_t length, const std::vector<Printout>& printouts);

// Cuts the roll back to `printout.offset` when all it holds past that is the start of
// `printout`. False when it holds anything else or the cut fails.
bool cutUnanswered(const Printout& printout);

// Cuts the roll back to `length` (paper left by an earlier version, which printed before it
// wrote its memory). False when the cut fails.
bool cutRollTo(int64_t length);

// Whether the roll holds a printed document (a line with its `COO:nnnnnn`).
bool rollHoldsDocuments();

// The printout's lines as the roll holds them.
std::string rollText(const std::vector<std::string>& lines);

int64_t rollSizeOnDisk();

} // namespace tarvik

#endif
