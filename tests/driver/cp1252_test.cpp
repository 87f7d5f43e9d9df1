/*
 * Checks the Windows-1252 conversion both ways: a decoded byte encodes back to itself, and typed
 * text gives the expected bytes, with ? for a character outside the code page.
 */
#include "driver/cp1252.h"

#include <gtest/gtest.h>

TEST(Cp1252, RoundTripsEveryByteItDefines) {
    for (int byte = 1; byte < 256; ++byte) {
        const QByteArray one(1, char(byte));
        EXPECT_EQ(cp1252::encode(cp1252::decode(one)), one) << byte;
    }
}

TEST(Cp1252, MapsTheCharactersAnOperatorTypes) {
    struct Case {
        const char* utf8;
        // A hex escape swallows following hex digits, so \xE9 must end its literal before "dito".
        const char* bytes;
    } cases[] = {
        {"Redução", "Redu\xE7\xE3o"},
        {"Cartão de crédito", "Cart\xE3o de cr\xE9"
                              "dito"},
        {"€ 10", "\x80 10"},
        {"“aspas”", "\x93"
                    "aspas\x94"},
        {"日本", "??"}, // not in the code page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(cp1252::encode(QString::fromUtf8(c.utf8)), QByteArray(c.bytes));
    }
    EXPECT_EQ(cp1252::decode("Redu\xE7\xE3o"), QString::fromUtf8("Redução"));
}
