#include "programming/ratetext.h"

#include "driver/conversion.h"

#include <charconv>
#include <string>

namespace programming {

namespace {

// The decimal conversion an operator's keyboard expects: blanks around, an optional sign,
// digits with one comma, an optional exponent. The point is no separator here.
std::optional<long double> decimalValue(const QString& typed) {
    std::string text = typed.trimmed().toStdString();
    if (text.empty() || text.find('.') != std::string::npos)
        return std::nullopt;
    for (char& c : text) {
        if (c == ',')
            c = '.';
    }
    const char* first = text.data();
    if (*first == '+')
        ++first; // from_chars takes a minus only
    long double value = 0;
    const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<int32_t> rateHundredths(const QString& typed) {
    const std::optional<long double> value = decimalValue(typed);
    if (!value)
        return std::nullopt;
    char buffer[64];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, *value * 100, std::chars_format::general, 15);
    if (error != std::errc())
        return std::nullopt;
    return toInt32(QString::fromLatin1(buffer, int(end - buffer)));
}

QString rateArgument(int32_t hundredths) {
    return QString::number(hundredths);
}

} // namespace programming
