#pragma once

#include <array>
#include <cstddef>

// Windows-1252 from 0x80 to 0x9F, the only range where it differs from Latin-1; zero marks a byte
// the code page leaves unused. Header-only and standard C++ only, so that Calvora's binding and
// Bobina's paper read the printer's bytes by one table.
namespace cp1252 {

inline constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The character of a byte; a byte the code page leaves unused stands for the C1 control of
// the same value.
constexpr char16_t toUnicode(unsigned char byte) {
    const char16_t high = byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : 0;
    return high != 0 ? high : char16_t(byte);
}

// The byte of a character (a C1 control to its unused byte); -1 for a character the code page
// does not have.
constexpr int fromUnicode(char16_t ch) {
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] != 0 && kHighControls[i] == ch)
            return int(0x80 + i);
    }
    if (ch <= 0xFF && toUnicode(static_cast<unsigned char>(ch)) == ch)
        return ch;
    return -1;
}

} // namespace cp1252
