#pragma once

#include <cstdio>

// `calvora --set-access-code`: asks twice for the new access code of the technical operations,
// without echo when the input is a terminal, and stores only its digest. Returns the program's
// exit status: 0 when the code was changed.
int setAccessCodeFromTerminal(std::FILE* in, std::FILE* out);
