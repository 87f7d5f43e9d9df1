// Kills at named file calls, through the file shim (fileshim.h): only for the test program that
// links the shim.
#ifndef TARVIK_TESTS_KILLLOOP_H
#define TARVIK_TESTS_KILLLOOP_H

#include <functional>
#include <string>

// Runs `work` in a child with `arm` in force there: the child must be killed by it.
void killedAt(const std::function<void()>& arm, const std::function<void()>& work);

// Runs `work` in a child once for each moment of each of its file calls on the printer's files
// ("tarvik_*"): killed right before its first call, right after it, before its second... Before
// each run `fresh()` makes the folder the run starts from; after each kill `killed` gets all the
// child reported on its pipe. Ends when a run meets no kill (every call has had its kills), whose
// child must end with status 0. `kills` counts the runs that were killed.
void killAtEveryFileCall(const std::function<void()>& fresh,
                         const std::function<void(int reports)>& work,
                         const std::function<void(const std::string& reports)>& killed, int& kills);

#endif
