/*
 * Converts between local seconds, day numbers and calendar fields, and formats or parses the
 * printer's short dates and times. civil() and fromCivil() are inverses for valid dates, and the
 * text functions go through civil(). Divisions that may meet times before 1970 use floorDiv(), so
 * days still begin at midnight there.
 */
#include "tarvik/clock.h"

#include <cstdio>
#include <ctime>

namespace tarvik {

namespace {

// C++ division truncates towards zero, so a quotient with a remainder and unlike signs is lowered
// by one: -1 / 86400 gives -1, not 0.
int64_t floorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before. For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135080, and 4 *
    // 146097 + 135080 - 719468 = 0.
    y -= m <= 2 ? 1 : 0;
    const int64_t era = floorDiv(y, 400);
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

} // namespace

int64_t computerLocalSeconds() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is the zone's offset in seconds east of UTC, daylight saving included, so the sum
    // reads as wall-clock time.
    return static_cast<int64_t>(now) + local.tm_gmtoff;
}

CivilTime civil(int64_t localSeconds) {
    const int64_t days = floorDiv(localSeconds, kSecondsPerDay);
    // Always 0 to 86399, even for negative input: -1 gives day -1 and 86399, which is 1969-12-31
    // 23:59:59.
    const int64_t rest = localSeconds - days * kSecondsPerDay;
    const int64_t z = days + 719468;
    const int64_t era = floorDiv(z, 146097);
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    CivilTime out;
    out.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts months from March as 0, so 10 and 11 are January and February, which the next line
    // moves into the following year.
    out.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    out.year = static_cast<int>(yoe + era * 400 + (out.month <= 2 ? 1 : 0));
    out.hour = static_cast<int>(rest / 3600);
    out.minute = static_cast<int>(rest / 60 % 60);
    out.second = static_cast<int>(rest % 60);
    return out;
}

// Does not check its input: a day past the month's end runs on into the next month, so unverified
// fields need validCivil() first.
int64_t fromCivil(const CivilTime& t) {
    return daysFromCivil(t.year, t.month, t.day) * kSecondsPerDay + t.hour * 3600 + t.minute * 60 +
           t.second;
}

int64_t dayOf(int64_t localSeconds) {
    return floorDiv(localSeconds, kSecondsPerDay);
}

bool validCivil(const CivilTime& t) {
    static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be checked before it indexes lengths.
    if (t.month < 1 || t.month > 12 || t.day < 1) {
        return false;
    }
    const bool leap = (t.year % 4 == 0 && t.year % 100 != 0) || t.year % 400 == 0;
    const int length = lengths[t.month - 1] + (t.month == 2 && leap ? 1 : 0);
    return t.day <= length && t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 &&
           t.second >= 0 && t.second < 60;
}

namespace {

// Three two-digit numbers in the given layout ("%02d/%02d/%02d", ...).
std::string twoDigitTriple(const char* format, int a, int b, int c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, format, a, b, c);
    return buffer;
}

} // namespace

std::string dateText(int64_t s) {
    const CivilTime t = civil(s);
    return twoDigitTriple("%02d/%02d/%02d", t.day, t.month, t.year % 100);
}

std::string timeText(int64_t s) {
    const CivilTime t = civil(s);
    return twoDigitTriple("%02d:%02d:%02d", t.hour, t.minute, t.second);
}

std::string compactTime(int64_t s) {
    const CivilTime t = civil(s);
    return twoDigitTriple("%02d%02d%02d", t.hour, t.minute, t.second);
}

std::string compactDate(int64_t s) {
    const CivilTime t = civil(s);
    return twoDigitTriple("%02d%02d%02d", t.day, t.month, t.year % 100);
}

std::string dayText(int64_t day) {
    return dateText(day * kSecondsPerDay);
}

int64_t parseCompactDate(const std::string& text) {
    if (text.size() != 6) {
        return -1;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return -1;
        }
    }
    CivilTime t;
    t.day = (text[0] - '0') * 10 + (text[1] - '0');
    t.month = (text[2] - '0') * 10 + (text[3] - '0');
    t.year = 2000 + (text[4] - '0') * 10 + (text[5] - '0');
    // Rejects dates such as "310424", 31 April. Accepted dates start at day 10957 (2000-01-01), so
    // -1 cannot be mistaken for one.
    if (!validCivil(t)) {
        return -1;
    }
    return dayOf(fromCivil(t));
}

} // namespace tarvik
