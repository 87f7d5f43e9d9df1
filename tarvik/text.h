// Small text and number helpers shared by the virtual printer: fixed-width fields, amounts in
// the Brazilian notation, and the strict parsing of the numeric argument texts.
#ifndef TARVIK_TEXT_H
#define TARVIK_TEXT_H

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// Left-aligned text cut or blank-filled to exactly `width` characters.
std::string fitLeft(std::string_view text, std::size_t width);
// Right-aligned text cut (keeping its left part) or blank-filled on the left to `width`.
std::string fitRight(std::string_view text, std::size_t width);
// Text centred in `width` columns (cut when longer).
std::string centred(std::string_view text, std::size_t width);
// Non-negative number zero-filled on the left to `width` digits (the low digits are kept).
std::string zeroPadded(int64_t value, std::size_t width);

// 123456 cents -> "1.234,56"; negative amounts get a leading "-".
std::string money(int64_t cents);
// 123456 cents -> "1234,56" (no thousands separator).
std::string plainMoney(int64_t cents);
// Amount right-aligned in a field of `width` characters, blanks on the left.
std::string moneyField(int64_t cents, std::size_t width);
// Rate in hundredths of a percent -> "17,00".
std::string rateText(int hundredths);

// Decimal digits only (blanks around them are tolerated), at most `maxDigits` digits.
std::optional<int64_t> parseDigits(std::string_view text, std::size_t maxDigits);
// The same for a plain decimal integer with an optional sign.
std::optional<int64_t> parseInteger(std::string_view text, std::size_t maxDigits);

std::string trimmed(std::string_view text);
std::string upper(std::string_view text);
bool containsWordTotal(std::string_view text);
// The digits of a registration number (CNPJ, CPF, IE) written with optional ". / -" and blanks;
// empty when anything else stands in it or when it is longer than any such number written out
// (18 digits and their punctuation).
inline constexpr std::size_t kMaxRegistrationText = 30;
std::string registrationDigits(std::string_view text);

// Writes `value` as a quoted, escaped text for the protocol log and the state file.
std::string quoted(std::string_view value);

} // namespace tarvik

#endif
