// The ranges every number of a loaded state must lie in. The printer indexes its tables with
// numbers from the state file and adds its amounts up: a file that passes its checksum but
// holds a number out of range (edited by hand, written by a faulty program) would otherwise
// read or write outside a table. Such a file is unreadable, like a damaged one.
#ifndef TARVIK_STATECHECK_H
#define TARVIK_STATECHECK_H

#include "tarvik/state.h"

namespace tarvik {

bool withinRange(const State& state);

} // namespace tarvik

#endif
