/*
 * Pins down the rule that cuts a log into display lines, with results written out by hand. A line
 * ends after its break, at 199 characters with CR LF counted as one, or where the bytes end. The
 * table runs whole logs through displayLines, and the two tests after it check cleanLine byte by
 * byte and displayLineLength with a limited number of bytes in view. The index and document tests
 * use displayLines as their reference, so they rest on these cases.
 */
#include "viewer/logline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ostrel::displayLines;

namespace {

// The brackets make line borders and trailing blanks visible in a failure; no lines at all give an
// empty string.
std::string text(const std::vector<QByteArray>& lines) {
    std::string all;
    for (const QByteArray& line : lines)
        all += "[" + line.toStdString() + "]";
    return all;
}

std::string rep(char c, int n) {
    return std::string(std::size_t(n), c);
}

struct Case {
    const char* name;
    std::string log;
    std::string shown; // each display line in brackets
};

// googletest finds this by the argument's namespace and prints the name instead of the raw bytes
// of the object.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class DisplayLines : public ::testing::TestWithParam<Case> {};

TEST_P(DisplayLines, FollowTheReadingRule) {
    const Case& c = GetParam();
    // The size is passed along because a bare pointer would end the log at its first NUL.
    const QByteArray log(c.log.data(), qsizetype(c.log.size()));
    EXPECT_EQ(text(displayLines(log)), c.shown);
}

// Each fills a display line to the limit, so a break after it lands on the next line. The two
// letters show where the second line starts.
const std::string a199 = rep('a', 199);
const std::string b199 = rep('b', 199);

// The case names become test names, so they must be unique and hold only letters, digits and
// underscores. In Line397CrLf the first line takes 199 bytes and the other 198 leave room for CR
// LF as the 199th character.
INSTANTIATE_TEST_SUITE_P(
    Logs, DisplayLines,
    ::testing::Values(
        Case{"Empty", "", ""}, Case{"OneLineWithBreak", "abc\n", "[abc ]"},
        Case{"LastLineWithoutBreak", "abc\ndef", "[abc ][def]"},
        Case{"OnlyBreaks", "\n\n", "[ ][ ]"}, Case{"CrLf", "ab\r\ncd\r\n", "[ab  ][cd  ]"},
        Case{"TabStxAndAccent", "x\t\x02\xE3y\n", "[x   y ]"},
        Case{"NulIsABlankAndDoesNotCutTheLine", std::string("a\0b\n", 4), "[a b ]"},
        Case{"HighBytesAndDelete", "\x80\xFF\x7F~ \n", "[  \x7F~  ]"},
        // 450 characters: reads of 199, 199 and the rest with its line break.
        Case{"Line450", rep('x', 450) + "\n",
             "[" + rep('x', 199) + "][" + rep('x', 199) + "][" + rep('x', 52) + " ]"},
        Case{"Line450WithoutBreak", rep('x', 450),
             "[" + rep('x', 199) + "][" + rep('x', 199) + "][" + rep('x', 52) + "]"},
        // The break fits only up to the 199th byte; one more and it comes as a read of its own.
        Case{"Line198", rep('a', 198) + "\nz", "[" + rep('a', 198) + " ][z]"},
        Case{"Line199", a199 + "\nz", "[" + a199 + "][ ][z]"},
        Case{"Line199AtTheEnd", a199, "[" + a199 + "]"},
        // CR LF is one line break, one character of a read; a lone CR and 0x1A are plain bytes.
        Case{"Line198CrLf", rep('a', 198) + "\r\nz", "[" + rep('a', 198) + "  ][z]"},
        Case{"Line199CrLf", a199 + "\r\nz", "[" + a199 + "][  ][z]"},
        Case{"Line197CrCrLf", rep('a', 197) + "\r\r\n", "[" + rep('a', 197) + "   ]"},
        Case{"Line198CrAtTheEnd", rep('a', 198) + "\r", "[" + rep('a', 198) + " ]"},
        Case{"Line198CrThenText", rep('a', 198) + "\rb\n", "[" + rep('a', 198) + " ][b ]"},
        Case{"LoneCrAndCtrlZ",
             "ab\rc\x1A"
             "d\ne\n",
             "[ab c d ][e ]"},
        Case{"Line397CrLf", rep('x', 397) + "\r\n",
             "[" + rep('x', 199) + "][" + rep('x', 198) + "  ]"},
        Case{"Line398", a199 + b199 + "\n", "[" + a199 + "][" + b199 + "][ ]"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(CleanLine, EveryByteBelow32AsSignedIsABlankAndNothingElseChanges) {
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    const QByteArray shown = ostrel::cleanLine(all);
    ASSERT_EQ(shown.size(), 256);
    for (int i = 0; i < 256; ++i) {
        // From 128 up a signed char is negative and so below 32; 127 is the highest byte that
        // stays.
        const char expected = (i < 32 || i >= 128) ? ' ' : char(i);
        EXPECT_EQ(shown[i], expected) << "byte " << i;
    }
}

TEST(DisplayLineLength, StopsAfterTheBreakAtTheLimitOrAtTheEnd) {
    struct Row {
        std::string bytes;
        std::size_t available;
        std::size_t length;
    };
    // `available` may be less than the bytes given, as at the end of a block. After 198 characters
    // and a CR the answer is 199 or 200 depending on whether the LF is in view, so a length that
    // ends in CR is not final until the next byte is known.
    const std::vector<Row> rows = {
        {"", 0, 0},
        {"ab\ncd", 5, 3},
        {"abcd", 4, 4},
        {"ab\ncd", 2, 2},
        {rep('a', 300), 300, 199},
        {rep('a', 198) + "\n", 199, 199},
        {a199 + "\n", 200, 199},
        {rep('a', 198) + "\r\n", 200, 200},
        {rep('a', 198) + "\r\n", 199, 199}, // the LF is not there yet
        {rep('a', 197) + "\r\n", 199, 199},
        {a199 + "\r\n", 201, 199},
        {rep('a', 198) + "\rb", 200, 199},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.bytes.substr(0, 10) + " / " + std::to_string(row.available));
        EXPECT_EQ(ostrel::displayLineLength(row.bytes.data(), row.available), row.length);
    }
}

} // namespace
