/*
 * Formats values as text for fixed or free widths and reads numbers back from text, through free
 * functions that share no state. The formatters build on one another: centred() pads through
 * fitLeft(), and moneyField() tries money(), then plainMoney(), and places the result with
 * fitRight(). The number readers strip blanks with trimmed() and answer bad input with an empty
 * result. Widths count chars of the string, so a letter encoded in two bytes takes two of them.
 */
#include "tarvik/text.h"

#include <cstdio>

namespace tarvik {

std::string fitLeft(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

std::string fitRight(std::string_view text, std::size_t width) {
    if (text.size() >= width) {
        return std::string(text.substr(0, width));
    }
    return std::string(width - text.size(), ' ') + std::string(text);
}

std::string centred(std::string_view text, std::size_t width) {
    if (text.size() >= width) {
        return std::string(text.substr(0, width));
    }
    // An odd blank goes to the right: 7 chars in a width of 10 give left = 1, and fitLeft() adds
    // the other 2 behind the text.
    const std::size_t left = (width - text.size()) / 2;
    return fitLeft(std::string(left, ' ') + std::string(text), width);
}

std::string zeroPadded(int64_t value, std::size_t width) {
    // The sign is dropped, so -42 in a width of 5 gives "00042"; 12345 in a width of 3 keeps
    // "345".
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() > width) {
        digits = digits.substr(digits.size() - width);
    }
    return std::string(width - digits.size(), '0') + digits;
}

std::string money(int64_t cents) {
    const bool negative = cents < 0;
    // Adding 1 before negating keeps the lowest int64_t from overflowing; the 1 comes back in
    // unsigned arithmetic. For -5: -(-4) = 4, then 5.
    const uint64_t magnitude =
        negative ? static_cast<uint64_t>(-(cents + 1)) + 1 : static_cast<uint64_t>(cents);
    const std::string units = std::to_string(magnitude / 100);
    std::string grouped;
    for (std::size_t i = 0; i < units.size(); ++i) {
        // A dot goes in wherever the digits still to come form whole groups of three: "1234567"
        // gets one at i = 1 (6 left) and at i = 4 (3 left).
        if (i > 0 && (units.size() - i) % 3 == 0) {
            grouped += '.';
        }
        grouped += units[i];
    }
    char fraction[4];
    std::snprintf(fraction, sizeof fraction, ",%02u", static_cast<unsigned>(magnitude % 100));
    return (negative ? "-" : "") + grouped + fraction;
}

std::string plainMoney(int64_t cents) {
    const bool negative = cents < 0;
    const uint64_t magnitude =
        negative ? static_cast<uint64_t>(-(cents + 1)) + 1 : static_cast<uint64_t>(cents);
    char fraction[4];
    std::snprintf(fraction, sizeof fraction, ",%02u", static_cast<unsigned>(magnitude % 100));
    return (negative ? "-" : "") + std::to_string(magnitude / 100) + fraction;
}

std::string moneyField(int64_t cents, std::size_t width) {
    const std::string text = money(cents);
    // An amount is never cut, since a shortened number would read as another amount. 123456 gives
    // "1.234,56" in 8 columns, "1234,56" in 7 and "******" in 6.
    if (text.size() > width) {
        return plainMoney(cents).size() <= width ? fitRight(plainMoney(cents), width)
                                                 : std::string(width, '*');
    }
    return fitRight(text, width);
}

std::string rateText(int hundredths) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d,%02d", (hundredths / 100) % 100, hundredths % 100);
    return buffer;
}

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

std::optional<int64_t> parseDigits(std::string_view text, std::size_t maxDigits) {
    const std::string core = trimmed(text);
    // Leading zeros count towards the limit. 18 digits stay below 10^18, so the sum below cannot
    // overflow; a larger maxDigits is refused whatever the text.
    if (core.empty() || core.size() > maxDigits || maxDigits > 18) {
        return std::nullopt;
    }
    int64_t value = 0;
    for (char c : core) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<int64_t> parseInteger(std::string_view text, std::size_t maxDigits) {
    std::string core = trimmed(text);
    bool negative = false;
    if (!core.empty() && (core[0] == '-' || core[0] == '+')) {
        negative = core[0] == '-';
        core.erase(0, 1);
    }
    const auto value = parseDigits(core, maxDigits);
    // parseDigits() trims again, so "- 5" would pass as -5 without the check for a blank after the
    // sign. A lone sign leaves an empty core and is refused too.
    if (!value || core.empty() || core.front() == ' ') {
        return std::nullopt;
    }
    return negative ? -*value : *value;
}

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return out;
}

bool containsWordTotal(std::string_view text) {
    return upper(text).find("TOTAL") != std::string::npos;
}

std::string quoted(std::string_view value) {
    std::string out = "\"";
    // Read as unsigned, bytes from 128 up are not taken for control characters and pass unchanged;
    // a newline becomes \x0A.
    for (unsigned char c : value) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 32 || c == 127) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
            out += buffer;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
    return out;
}

std::string registrationDigits(std::string_view text) {
    // Counted over the text as written, so a few digits in a sea of punctuation are no number.
    if (trimmed(text).size() > kMaxRegistrationText) {
        return {};
    }
    std::string digits;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            digits += c;
        } else if (c != '.' && c != '/' && c != '-' && c != ' ') {
            return {};
        }
    }
    return digits;
}

} // namespace tarvik
