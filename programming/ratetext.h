#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace programming {

// A typed percentage ("17,30", comma as decimal separator) as the printer's rate in hundredths of
// a percent (1730). The product is taken in extended precision and written back with 15
// significant digits before the integer conversion, so binary residues such as 1729.9999999 come
// out as 1730 while a third decimal ("5,125" gives 512,5) is no integer. Nothing when the text is
// no number or the product is no 32-bit integer.
std::optional<int32_t> rateHundredths(const QString& typed);

// The rate argument of a tax-rate position: four blanks free the position.
QString rateArgument(int32_t hundredths);
inline const QString FreeRate = QStringLiteral("    ");

} // namespace programming
