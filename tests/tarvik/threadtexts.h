// Texts the library answers from several threads of one process.
#ifndef TARVIK_TESTS_THREADTEXTS_H
#define TARVIK_TESTS_THREADTEXTS_H

// Two threads asking at once, `rounds` times each, one the printer's status (8 bytes), the
// other the receipt's (67 bytes): how many of the texts they read were not their own answer
// (an error, a text of the other's size, a text that changed while it was read).
int textsNotTheirOwn(int rounds);

#endif
