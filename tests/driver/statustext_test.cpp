#include "tests/support/qtprint.h"
#include "driver/statustext.h"

#include <gtest/gtest.h>

TEST(StatusText, FieldsAreOneBasedAndStopAtTheEnd) {
    const StatusText status(QByteArray("01065100"));
    EXPECT_EQ(status.field(1, 2), "01");
    EXPECT_EQ(status.field(3, 3), "065");
    EXPECT_EQ(status.field(8, 1), "0");
    EXPECT_EQ(status.field(7, 5), "00"); // reaches past the end: what exists
    EXPECT_EQ(status.field(9, 3), "");   // starts past the end
    EXPECT_EQ(status.field(0, 3), "");   // no position 0
    EXPECT_EQ(status.field(2, 0), "");
}

TEST(StatusText, ErrorAnswerIsRecognisedAnywhere) {
    struct Case {
        const char* text;
        bool error;
        const char* digits;
    } cases[] = {
        {"Erro: 004", true, "004"},  {"xxErro115", true, "115"}, // "Erro" need not start the text
        {"00100111", false, "11"},                               // what exists of 7-9
        {"erro: 004", false, "004"},                             // the test is case-sensitive
        {"Err", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const StatusText status{QByteArray(c.text)};
        EXPECT_EQ(status.isError(), c.error);
        EXPECT_EQ(status.errorDigits(), c.digits);
    }
}

TEST(StatusText, CopiesTheLibraryTextAtOnce) {
    char buffer[] = "00100";
    const StatusText status = StatusText::fromLibrary(buffer);
    buffer[2] = '9'; // the library reuses its buffer at the next call
    EXPECT_EQ(status.field(3, 3), "100");
    EXPECT_EQ(StatusText::fromLibrary(nullptr).size(), 0);
}

TEST(StatusText, FieldsAreDecodedAsWindows1252) {
    const StatusText status(QByteArray("Cart\xE3o \x80"));
    EXPECT_EQ(status.field(1, 7), QString::fromUtf8("Cartão "));
    EXPECT_EQ(status.field(8, 1), QString::fromUtf8("€"));
}
