// What the library tests sell and what they read back of it, through the library's own calls.
#ifndef TARVIK_TESTS_SALES_H
#define TARVIK_TESTS_SALES_H

// The COO: the number of the last document the printer began.
int coo();
// The items of the open receipt.
int items();
// One item, coded `code` and described "ITEM <code>", of quantity 1 at `price` cents and the
// rate of position 0: the library's answer.
int sell(int code, const char* price = "250");

#endif
