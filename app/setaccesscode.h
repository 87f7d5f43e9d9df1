#pragma once

#include <cstdio>

// `calvora --set-access-code`: refuses unless its input is a terminal, so that a code is never
// taken silently from a pipe or a file (where it would lie in the clear), then changes the code as
// `changeAccessCode` does. Returns the program's exit status: 0 when the code was changed.
int setAccessCodeFromTerminal(std::FILE* in, std::FILE* out, std::FILE* err);

// Asks twice for the new access code of the technical operations, without echo when the input is
// a terminal, and stores only its digest. Returns 0 when the code was changed, 1 otherwise.
int changeAccessCode(std::FILE* in, std::FILE* out);
