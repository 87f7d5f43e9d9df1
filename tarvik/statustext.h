// Shared pieces of the status answers.
#ifndef TARVIK_STATUSTEXT_H
#define TARVIK_STATUSTEXT_H

#include <string>

namespace tarvik {

// Version of the printer's software, four characters, as the equipment status shows it.
inline constexpr const char* kFirmwareVersion = "0301";
// The version text of this library.
inline constexpr const char* kLibraryVersion = "tarvik 3.01 - impressora fiscal virtual";

// The error form of every status text: "Erro" with the three-digit number at positions 7-9.
std::string errorAnswer(int code);

} // namespace tarvik

#endif
