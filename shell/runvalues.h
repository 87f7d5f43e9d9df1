#pragma once

#include <cstdint>

// The values the shell owns for the whole run and hands to the forms that read or write them.
struct RunValues {
    int32_t HeaderOptions = 0; // header print options bit mask, the argument of ecfImpCab
    int32_t OperationCode = 0; // the report or closing the operator confirmation performs
    int32_t PrinterState = 0;  // the printer's state as read at the last main-window activation
};
