// One command, committed whole: its printout on the paper roll and the state it leaves. The
// roll is appended first and flushed, then the state, which records the roll's length, is
// replaced atomically. A kill between the two leaves a roll longer than the state says; the
// next call cuts it back (settleRoll), so after a crash either both show the command or
// neither does. Every call of every process does this under the working directory's lock.
#ifndef TARVIK_COMMIT_H
#define TARVIK_COMMIT_H

#include "tarvik/state.h"

#include <string>
#include <vector>

namespace tarvik {

// Cuts from the paper roll what the loaded state never committed.
void settleRoll(const State& state);

// Appends `lines` to the roll and saves `state` when it differs from `saved` (the text it was
// loaded from). Answers 0; 89 when the roll cannot be written (nothing is committed); 121
// when the state cannot be written (the roll is cut back).
int commitCommand(State& state, const std::string& saved, const std::vector<std::string>& lines);

} // namespace tarvik

#endif
