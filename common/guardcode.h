#pragma once

#include <cstddef>
#include <string_view>

// The guard code that a recording of the printer's identification (ecfGrava) carries: the first
// four digits of the serial number plus the next four plus 1357, modulo 10000. Header-only and
// standard C++ only, so that the program that sends the code and the library that checks it share
// one rule.
namespace guard {

// -1 when the serial number is shorter than eight characters or one of the first eight is not a
// digit.
constexpr int guardCode(std::string_view serial) {
    if (serial.size() < 8)
        return -1;
    int halves[2] = {0, 0};
    for (std::size_t i = 0; i < 8; ++i) {
        if (serial[i] < '0' || serial[i] > '9')
            return -1;
        halves[i / 4] = halves[i / 4] * 10 + (serial[i] - '0');
    }
    return (halves[0] + halves[1] + 1357) % 10000;
}

} // namespace guard
