/*
 * Checks the text helpers behind the receipt with plain values and no window: quantities, tax rate
 * names, payment positions, closing lines and the subtotal cut from a printer answer. Helpers that
 * depend on the printer get its answer as bytes wrapped in StatusText, so none has to be
 * connected. The last group follows the commercial lines from bytes to a list and back, then to a
 * file on disk. Tests that touch the disk set up a WorkingDirectory first, because the file name
 * carries no folder.
 */
#include "receipt/commerciallines.h"
#include "receipt/itemsale.h"
#include "receipt/paymentlines.h"
#include "tests/support/qtprint.h"
#include "driver/statustext.h"
#include "tests/support/workdir.h"

#include <QFileInfo>
#include <gtest/gtest.h>

TEST(ItemSaleTexts, DigitSettingAndQuantity) {
    // The text is the setting plus two, so 2 gives "4"; -1 must read like 0 instead of giving "1".
    const std::pair<int, QString> digits[] = {{-1, "2"}, {0, "2"}, {1, "3"}, {2, "4"}};
    for (const auto& [choice, text] : digits) {
        SCOPED_TRACE(choice);
        EXPECT_EQ(itemsale::digits(choice), text);
    }

    // Both parts are joined by a comma exactly as given, with no trimming, padding or cutting, so
    // two empty parts still give ",".
    struct {
        QString whole, fraction, quantity;
    } const quantities[] = {{"001", "000", "001,000"},
                            {"", "", ","},
                            {" 1", "5 ", " 1,5 "},
                            {"12345", "12345", "12345,12345"}};
    for (const auto& q : quantities) {
        SCOPED_TRACE(q.whole.toStdString() + "," + q.fraction.toStdString());
        EXPECT_EQ(itemsale::quantity(q.whole, q.fraction), q.quantity);
    }
}

TEST(ItemSaleTexts, TheTaxRateListHoldsSixteenPositionsThenTheThreeSpecialEntries) {
    const QStringList entries = itemsale::taxRateEntries();
    // Fatal on purpose: the lookups below would index past the end of a shorter list.
    ASSERT_EQ(entries.size(), 19);
    EXPECT_EQ(entries[0], QString::fromUtf8("Alíquota 0"));
    EXPECT_EQ(entries[15], QString::fromUtf8("Alíquota 15"));
    EXPECT_EQ(entries[16], QString::fromUtf8("Substituição tributária"));
    // Looking the entry up through the constant ties the constant to the order of the list.
    EXPECT_EQ(entries[itemsale::Exempt], QString::fromUtf8("Isento"));
    EXPECT_EQ(entries[18], QString::fromUtf8("Não incidente"));
}

TEST(ItemSaleTexts, ATaxRatePositionIsNamedByWhatThePrinterHolds) {
    // The first character of the answer is skipped, the second is the kind and the next five are
    // the rate. "0T17,00" thus gives T, named ICMS, and "17,00"; S is named ISSQN, another letter
    // such as X is shown as it is, and a blank kind adds nothing after the percent sign. A rate of
    // blanks around its comma reads "livre".
    struct {
        int position;
        QByteArray status;
        const char* entry;
    } const cases[] = {
        {3, "0T17,00000000000012345,0000000000002098,6", "Alíquota 3 - 17,00% ICMS"},
        {12, "0S05,000000000000000,00000000000000000,00", "Alíquota 12 - 05,00% ISSQN"},
        {7, "0T  ,  0000000000000,000000000000000,00", "Alíquota 7 - livre"},
        {1, "0X12,00", "Alíquota 1 - 12,00% X"},
        {2, "0 12,00", "Alíquota 2 - 12,00%"},
        {4, "", "Alíquota 4"}, // an empty answer tells nothing about the position
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status.constData());
        EXPECT_EQ(itemsale::taxRateEntry(c.position, StatusText(c.status)),
                  QString::fromUtf8(c.entry));
    }
}

TEST(PaymentTexts, PositionsAreTwoDigits) {
    const std::pair<int, QString> cases[] = {{0, "00"},  {7, "07"},  {9, "09"},
                                             {10, "10"}, {12, "12"}, {19, "19"}};
    for (const auto& [index, text] : cases) {
        SCOPED_TRACE(index);
        EXPECT_EQ(paymentlines::position(index), text);
    }

    const QStringList entries = paymentlines::positionEntries();
    ASSERT_EQ(entries.size(), 20);
    EXPECT_EQ(entries.first(), QString::fromUtf8("Posição 00"));
    EXPECT_EQ(entries[7], QString::fromUtf8("Posição 07"));
    EXPECT_EQ(entries.last(), QString::fromUtf8("Posição 19"));
}

TEST(PaymentTexts, ClosingLinesProgramNameBeforeMaker) {
    const QString maker = "** Software por VELTRONA Eletronica **";
    EXPECT_EQ(paymentlines::closingLines(0), QStringList());
    EXPECT_EQ(paymentlines::closingLines(1), QStringList({maker}));
    EXPECT_EQ(paymentlines::closingLines(2), QStringList({"Cupom emitido pelo Calvora", maker}));
}

TEST(PaymentTexts, SubtotalIsPositions26To46Unchanged) {
    const QByteArray head = "00011200000101550012122025"; // positions 1-25, then more
    ASSERT_EQ(head.size(), 26);
    // 25 + 15 + 6 = 46, so the wanted field ends right before the trailing amount, and a cut that
    // is off by one at either end changes the result.
    const QByteArray status = head.left(25) + QByteArray(15, ' ') + "123,45" + "      1.234.567,89";
    EXPECT_EQ(paymentlines::subtotal(StatusText(status)), QString(15, ' ') + "123,45");
    // An answer that stops inside the field gives the part that is there; one that ends before
    // position 26 gives an empty text.
    EXPECT_EQ(paymentlines::subtotal(StatusText(head.left(25) + "  9,99")), "  9,99");
    EXPECT_EQ(paymentlines::subtotal(StatusText("short")), "");
}

TEST(CommercialLinesFile, ParsingGivesEightLines) {
    const QString e = QString::fromUtf8("é");
    const QString longLine(60, 'x');
    // CR LF and a bare LF both end a line, and the last line needs neither. Missing lines come
    // back empty, a ninth is dropped, and outer blanks and a length of 60 are kept.
    struct {
        QByteArray contents;
        QStringList lines;
    } const cases[] = {
        {"", {"", "", "", "", "", "", "", ""}},
        {"um\r\ndois\r\ntr\xEAs\r\n",
         {"um", "dois", QString::fromUtf8("três"), "", "", "", "", ""}},
        {"um\ndois", {"um", "dois", "", "", "", "", "", ""}},
        {"\r\n\r\nterceira\r\n", {"", "", "terceira", "", "", "", "", ""}},
        {"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n", {"1", "2", "3", "4", "5", "6", "7", "8"}},
        {" s\xE9tima \r\n" + longLine.toLatin1(),
         {" s" + e + "tima ", longLine, "", "", "", "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.contents.constData());
        EXPECT_EQ(commerciallines::parse(c.contents), c.lines);
    }
}

TEST(CommercialLinesFile, FormatWritesEightWindows1252LinesEndedByCrLf) {
    // Three lines go in and eight come out, the missing five as bare line ends.
    EXPECT_EQ(commerciallines::format({"um", "", QString::fromUtf8("sétima")}),
              QByteArray("um\r\n\r\ns\xE9tima\r\n\r\n\r\n\r\n\r\n\r\n"));
    const QStringList defaults = commerciallines::defaults();
    ASSERT_EQ(defaults.size(), 8);
    // The round trip also proves that the defaults lose no character in the file's encoding.
    EXPECT_EQ(commerciallines::parse(commerciallines::format(defaults)), defaults);
}

TEST(CommercialLinesFile, SavingReplacesTheWholeFileOrLeavesItUntouched) {
    WorkingDirectory dir;
    const QString name = commerciallines::fileName();
    EXPECT_EQ(name, "linescom.txt");
    EXPECT_FALSE(commerciallines::exists());

    EXPECT_EQ(commerciallines::save({"a", "b"}), commerciallines::SaveResult::Saved);
    EXPECT_EQ(WorkingDirectory::read(name), "a\r\nb\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    // The first save left a second line "b", which would show up here if old and new contents were
    // mixed.
    EXPECT_EQ(commerciallines::save({"novo"}), commerciallines::SaveResult::Saved);
    EXPECT_EQ(WorkingDirectory::read(name), "novo\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
    EXPECT_EQ(commerciallines::read(), QStringList({"novo", "", "", "", "", "", "", ""}));
    EXPECT_EQ(QDir::current().entryList(QDir::Files), QStringList({name})); // no leftovers
}

TEST(CommercialLinesFile, WhatCannotBeReadOrReplacedIsReportedAndKept) {
    WorkingDirectory dir;
    // A directory under the file's name can be neither read nor replaced by a file. Reading must
    // then give no value at all, which callers can tell from eight empty lines.
    WorkingDirectory::blockWithDirectory("linescom.txt");
    EXPECT_TRUE(commerciallines::exists());
    EXPECT_EQ(commerciallines::read(), std::nullopt);
    EXPECT_EQ(commerciallines::save({"x"}), commerciallines::SaveResult::NotReplaced);
    EXPECT_TRUE(QFileInfo::exists("linescom.txt/keep"));

    // A new file that cannot be created at all.
    EXPECT_TRUE(QFile::link("missing/folder/target.txt", "elsewhere.txt"));
    // Writing has to go through the link into a folder that is absent, so this fails earlier than
    // the case above and has its own result.
    EXPECT_EQ(commerciallines::save({"x"}, "elsewhere.txt"),
              commerciallines::SaveResult::WriteFailed);
    EXPECT_FALSE(commerciallines::exists("elsewhere.txt"));
}
