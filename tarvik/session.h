// One driver call from start to end: the protocol log, the control panel, loading the state,
// running the command on the virtual printer, saving the state and the paper roll.
#ifndef TARVIK_SESSION_H
#define TARVIK_SESSION_H

#include "tarvik/printer.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>

namespace tarvik {

// What a command needs besides the library itself.
enum class Access {
    Library,    // answered by the library alone (port, debug switch, version)
    Printer,    // talks to the printer: off line it answers 4, with its memory lost 85
    MemoryReset // the memory reset, which an intervention may run on a lost memory
};

// One argument of a call as the protocol log shows it. An integer passed by pointer is read
// only when the call is logged: the functions that take one do not use it, so nothing else
// may depend on it pointing anywhere.
struct LogArg {
    LogArg(int32_t value) : text(std::to_string(value)) {}
    LogArg(const char* value);
    LogArg(const int32_t* value) : pointer(value), byPointer(true) {}
    std::string str() const;
    std::string text;
    const int32_t* pointer = nullptr;
    bool byPointer = false;
};

int32_t runAction(const char* name, std::initializer_list<LogArg> args, Access access,
                  const std::function<int(Printer&)>& command);
const char* runStatus(const char* name, std::initializer_list<LogArg> args,
                      const std::function<std::string(Printer&)>& command);
// Library-only calls (no printer behind them).
int32_t runLibraryAction(const char* name, std::initializer_list<LogArg> args,
                         const std::function<int()>& command);
const char* runLibraryText(const char* name, std::initializer_list<LogArg> args,
                           const std::function<std::string()>& command);

// The text of a nullable argument.
inline std::string textOf(const char* value) {
    return value == nullptr ? std::string() : std::string(value);
}

} // namespace tarvik

#endif
