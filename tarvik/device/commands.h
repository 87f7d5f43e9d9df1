// The command numbers of the printer's functions on the line. The numbers follow the order of
// tarvik.h and never change; a new function gets the next free number. The functions the
// library answers alone (ChangePort, dllActiveDebug, ecfDLLVersion) never reach the line.
#ifndef TARVIK_DEVICE_COMMANDS_H
#define TARVIK_DEVICE_COMMANDS_H

#include <string_view>

namespace tarvik::device {

// 0 for a name that is not a printer command.
unsigned char commandNumber(std::string_view name);
// Empty for a number that is not a command.
std::string_view commandName(unsigned char number);
unsigned char commandCount();

} // namespace tarvik::device

#endif
