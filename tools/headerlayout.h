#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// The header print options: one bit per option box, the sample receipt head they give, and the
// mask as the dialog shows it.
namespace headerlayout {

// The bit of each option box, in the dialog's order from the top (8 is never used).
constexpr std::array<int32_t, 7> Bits = {1, 2, 4, 16, 32, 64, 128};

int32_t mask(const std::array<bool, 7>& ticked);
// The sample receipt head printed with the options of the mask.
QStringList previewLines(int32_t mask);
// "247" and "F7": decimal, and upper-case hexadecimal of at least two digits.
QString decimalText(int32_t mask);
QString hexText(int32_t mask);

} // namespace headerlayout
