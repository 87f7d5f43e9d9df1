// The device's side of a command: the named function of the driver, run on the printer of this
// process (the daemon's own, in its own folder).
#ifndef TARVIK_DEVICE_DISPATCH_H
#define TARVIK_DEVICE_DISPATCH_H

#include <string>
#include <string_view>

namespace tarvik::device {

struct Dispatched {
    unsigned char kind = 0; // kAnswerNumber, kAnswerText or kAnswerRefused
    std::string payload;
    bool ran = false; // whether the printer ran it (a refused frame changes nothing)
};

// A command number nobody knows is refused with 107, arguments that do not fit the function
// (their count, their kinds, an integer that does not parse, a NUL in a text) with 136.
Dispatched dispatch(unsigned char command, std::string_view payload);
// Whether every command of the line has a function behind it.
bool dispatchCoversCommands();

} // namespace tarvik::device

#endif
