/*
 * Runs toInt32 over a table of texts: leading blanks, zeros and a sign are accepted, while
 * trailing blanks, other characters, lone signs, empty text and values beyond 32 bits give
 * nullopt.
 */
#include "driver/conversion.h"

#include <gtest/gtest.h>
#include <string>

TEST(Conversion, AcceptsWhatThePlatformAccepts) {
    struct Case {
        const char* text;
        std::optional<int32_t> value;
    } cases[] = {
        {"065", 65},
        {"  12", 12},
        {"-1", -1},
        {"+7", 7},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"-", std::nullopt},
        {"12 ", std::nullopt},
        {"1a", std::nullopt},
        {"abc", std::nullopt},
        {"1,5", std::nullopt},
        {"o11", std::nullopt},
    };
    for (const Case& c : cases) {
        // The quotes keep blanks visible in the trace, as in "12 ".
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_EQ(toInt32(QString::fromLatin1(c.text)), c.value);
    }
}
