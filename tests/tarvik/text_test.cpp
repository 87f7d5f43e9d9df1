// Plain helpers of the virtual printer: amounts, words, guard code, dates.
#include "tarvik/amountwords.h"
#include "tarvik/clock.h"
#include "tarvik/printer.h"
#include "tarvik/text.h"

#include <gtest/gtest.h>

namespace {

// Amounts are whole cents, printed with a dot between groups of three digits and a comma before
// two decimals: 5 is padded to 0,05 and 123456 becomes 1.234,56.
TEST(TarvikMoney, BrazilianNotation) {
    const struct {
        int64_t cents;
        const char* text;
    } cases[] = {{0, "0,00"},          {5, "0,05"},
                 {123456, "1.234,56"}, {100000000, "1.000.000,00"},
                 {-250, "-2,50"},      {99999, "999,99"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cents);
        EXPECT_EQ(tarvik::money(c.cents), c.text);
    }
    // The text 1.234,56 has 8 characters, so a field of 12 puts four spaces before it.
    EXPECT_EQ(tarvik::moneyField(123456, 12), "    1.234,56");
    EXPECT_EQ(tarvik::plainMoney(123456), "1234,56");
}

// Where the joining E goes depends on what follows: MIL DUZENTOS E TRINTA E QUATRO has none after
// MIL, but a round 1200 is MIL E DUZENTOS. An exact million takes DE before the currency.
TEST(TarvikAmountInWords, PortugueseNumbers) {
    const struct {
        int64_t cents;
        const char* words;
    } cases[] = {
        {100, "UM REAL"},
        {1, "UM CENTAVO"},
        {10050, "CEM REAIS E CINQUENTA CENTAVOS"},
        {123456, "MIL DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS"},
        {120000, "MIL E DUZENTOS REAIS"},
        {100000000, "UM MILHAO DE REAIS"},
        {200050000, "DOIS MILHOES E QUINHENTOS REAIS"},
        {1111100, "ONZE MIL CENTO E ONZE REAIS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cents);
        EXPECT_EQ(tarvik::amountInWords(c.cents, "REAL", "REAIS"), c.words);
    }
}

TEST(TarvikGuardCode, FirstFourDigitsPlusNextFourPlus1357) {
    // The sum here is 8269, below the modulus; the next one is 21355 and wraps to 1355. Fewer than
    // eight digits, or a letter among them, gives -1.
    EXPECT_EQ(tarvik::Printer::guardCode("1234567890"), (1234 + 5678 + 1357) % 10000);
    EXPECT_EQ(tarvik::Printer::guardCode("99999999"), (9999 + 9999 + 1357) % 10000);
    EXPECT_EQ(tarvik::Printer::guardCode("1234567"), -1);
    EXPECT_EQ(tarvik::Printer::guardCode("12345A78"), -1);
}

TEST(TarvikParsing, DigitsOnly) {
    // Outer spaces do not count towards the limit of 4, and leading zeros do not make the number
    // octal.
    EXPECT_EQ(tarvik::parseDigits(" 0012 ", 4), 12);
    EXPECT_FALSE(tarvik::parseDigits("12345", 4).has_value());
    EXPECT_FALSE(tarvik::parseDigits("1,5", 4).has_value());
    EXPECT_FALSE(tarvik::parseDigits("", 4).has_value());
    EXPECT_FALSE(tarvik::parseDigits("-1", 4).has_value());
}

TEST(TarvikClock, CompactDates) {
    const int64_t day = tarvik::parseCompactDate("290224");
    ASSERT_GE(day, 0);
    EXPECT_EQ(tarvik::dayText(day), "29/02/24");
    // 2023 is not a leap year, so its 29 February is refused, while the same day of 2024 passes
    // above.
    EXPECT_EQ(tarvik::parseCompactDate("290223"), -1);
    EXPECT_EQ(tarvik::parseCompactDate("2902"), -1);
    EXPECT_EQ(tarvik::parseCompactDate("31a224"), -1);
}

} // namespace
