// The printer's clock. Times are "local seconds": the wall-clock time of the printer counted
// from 1970-01-01 00:00 as if it were UTC, so that day arithmetic never meets daylight-saving
// jumps. The virtual printer runs at the computer's pace plus an offset that its date setting
// and the control tool's "next day" move.
#ifndef TARVIK_CLOCK_H
#define TARVIK_CLOCK_H

#include <cstdint>
#include <string>

namespace tarvik {

struct CivilTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

constexpr int64_t kSecondsPerDay = 86400;

int64_t computerLocalSeconds();
CivilTime civil(int64_t localSeconds);
int64_t fromCivil(const CivilTime& time);
int64_t dayOf(int64_t localSeconds);
bool validCivil(const CivilTime& time);

std::string dateText(int64_t localSeconds);    // "dd/mm/aa"
std::string timeText(int64_t localSeconds);    // "hh:mm:ss"
std::string compactTime(int64_t localSeconds); // "hhmmss"
std::string compactDate(int64_t localSeconds); // "ddmmaa"
std::string dayText(int64_t day);              // "dd/mm/aa" of a day number

// "ddmmaa" -> day number (years 00-99 are 2000-2099); -1 when not a valid date.
int64_t parseCompactDate(const std::string& text);

} // namespace tarvik

#endif
