#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// The one integer conversion of the program, as strict as the platform's: optional blanks before,
// an optional sign, decimal digits, the 32-bit range. Anything else is not a number.
std::optional<int32_t> toInt32(const QString& text);
