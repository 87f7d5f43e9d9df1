#pragma once

#include <array>

// Windows-1252 from 0x80 to 0x9F, the only range where it differs from Latin-1; zero marks a byte
// the code page leaves unused. Header-only and standard C++ only, so that Calvora's binding and
// Bobina's paper read the printer's bytes by one table.
namespace cp1252 {

inline constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace cp1252
