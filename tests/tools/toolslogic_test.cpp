/*
 * Checks the calculations and texts behind the tools without opening a form: sale items, payment
 * shares, header masks and previews, guard codes, access code records and script log lines. Most
 * tests are tables of inputs and expected results, run row by row with the row named in the trace.
 * The access code tests build on one another: first the key derivation, then records made from it,
 * then the record kept in the settings. The one test that touches the settings first redirects
 * them to a temporary folder.
 */
#include "common/guardcode.h"
#include "tests/support/qtprint.h"
#include "tests/tools/settingsdir.h"
#include "tools/accesscode.h"
#include "tools/autosale.h"
#include "tools/globalpayment.h"
#include "tools/headerlayout.h"
#include "tools/scriptsteps.h"

#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

// Items count from 0. With distinct set, the code is the item padded to thirteen digits, the price
// is item + 2 and the discount item + 1, so item 9 gives 11 and 10. Without it, items 0 and 18
// share the same code, price and discount.
TEST(AutoSaleItems, CodesPricesAndDiscounts) {
    struct {
        int item;
        bool distinct;
        const char *code, *price, *discount;
    } const cases[] = {
        {0, false, "1234567890123", "10", "5"},  {18, false, "1234567890123", "10", "5"},
        {0, true, "0000000000000", "2", "1"},    {9, true, "0000000000009", "11", "10"},
        {10, true, "0000000000010", "12", "11"}, {18, true, "0000000000018", "20", "19"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "item " << c.item << (c.distinct ? " distinct" : ""));
        EXPECT_EQ(autosale::productCode(c.item, c.distinct), c.code);
        EXPECT_EQ(autosale::productCode(c.item, c.distinct).size(), 13);
        EXPECT_EQ(autosale::unitPrice(c.item, c.distinct), c.price);
        EXPECT_EQ(autosale::discountValue(c.item, c.distinct), c.discount);
    }
}

TEST(GlobalPaymentArithmetic, ItemNumbersAreFourDigits) {
    const std::pair<int, const char*> cases[] = {
        {1, "0001"}, {9, "0009"}, {10, "0010"}, {99, "0099"}};
    for (const auto& [item, text] : cases)
        EXPECT_EQ(globalpayment::itemNumber(item), text);
}

TEST(GlobalPaymentArithmetic, SubtotalIsReadExactlyInCents) {
    // The field has a decimal comma and may be padded on the left only. One decimal counts as tens
    // of cents (12,5 is 1250), and a third is cut off, not rounded (1,999 is 199). Going through a
    // double, 0,29 times 100 falls just below 29 and would be cut to 28. A point, a trailing space
    // or a lone comma gives no value, which stays distinct from zero.
    const std::pair<const char*, std::optional<int64_t>> cases[] = {
        {"            1000,00", 100000},
        {"10,00", 1000},
        {"0,29", 29},
        {"   7", 700},
        {"12,5", 1250},
        {"1,999", 199},
        {"-3,10", -310},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"10.00", std::nullopt},
        {"1,00 ", std::nullopt},
        {"abc", std::nullopt},
        {",", std::nullopt},
    };
    for (const auto& [field, cents] : cases) {
        SCOPED_TRACE(field);
        EXPECT_EQ(globalpayment::subtotalCents(field), cents);
    }
}

TEST(GlobalPaymentArithmetic, OnePaymentPerActivePositionTheLastMakingUpTheSubtotal) {
    using P = globalpayment::Payment;
    // Positions before the last get the subtotal divided by their number, cut to whole cents, and
    // the last gets what is left: 1000 over three gives 333, 333 and 1000 - 666 = 334. With change
    // set the last gets 50 more, so 384. A share of 0 yields no payment: 2 over three leaves one
    // entry, position 02 with 2.
    struct {
        const char* name;
        int64_t subtotal;
        QVector<int> active;
        bool change;
        QVector<P> payments;
    } const cases[] = {
        {"exact", 1000, {0, 1, 2}, false, {{"00", "333"}, {"01", "333"}, {"02", "334"}}},
        {"change", 1000, {0, 1, 2}, true, {{"00", "333"}, {"01", "333"}, {"02", "384"}}},
        {"large", 100000, {0, 1, 2}, false, {{"00", "33333"}, {"01", "33333"}, {"02", "33334"}}},
        {"even",
         90,
         {0, 1, 2, 3, 4},
         false,
         {{"00", "18"}, {"01", "18"}, {"02", "18"}, {"03", "18"}, {"04", "18"}}},
        {"one type", 29, {0}, false, {{"00", "29"}}},
        {"one type with change", 29, {0}, true, {{"00", "79"}}},
        {"inactive positions between",
         1000,
         {1, 4, 12},
         false,
         {{"01", "333"}, {"04", "333"}, {"12", "334"}}},
        {"less than a cent each", 2, {0, 1, 2}, false, {{"02", "2"}}},
        {"none", 1000, {}, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(globalpayment::payments(c.subtotal, c.active, c.change), c.payments);
    }

    // All twenty active: twenty payments, "00" to "19", nothing beyond the printer's table.
    QVector<int> every;
    for (int position = 0; position < 20; ++position)
        every.append(position);
    // 2001 / 20 is cut to 100, so the last gets 2001 - 19 * 100 + 50 = 151.
    const QVector<P> all = globalpayment::payments(2001, every, true);
    ASSERT_EQ(all.size(), 20);
    EXPECT_EQ(all.first(), (P{"00", "100"}));
    EXPECT_EQ(all.at(18), (P{"18", "100"}));
    EXPECT_EQ(all.last(), (P{"19", "151"}));
}

TEST(HeaderMask, BoxesBitsAndTexts) {
    // The value 8 belongs to no box: the first two boxes give 1 + 2 = 3, the fourth gives 16 and
    // the seventh 128, so all seven make 255 - 8 = 247. The hex text keeps two digits, so 3 reads
    // 03.
    struct {
        std::array<bool, 7> ticked;
        int32_t mask;
        const char *decimal, *hex;
    } const cases[] = {
        {{}, 0, "0", "00"},
        {{true, true, false, false, false, false, false}, 3, "3", "03"},
        {{false, false, false, true, false, false, false}, 16, "16", "10"},
        {{false, false, false, false, false, false, true}, 128, "128", "80"},
        {{true, true, true, true, true, true, true}, 247, "247", "F7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mask);
        EXPECT_EQ(headerlayout::mask(c.ticked), c.mask);
        EXPECT_EQ(headerlayout::decimalText(c.mask), c.decimal);
        EXPECT_EQ(headerlayout::hexText(c.mask), c.hex);
    }
}

TEST(HeaderMask, PreviewFollowsTheBits) {
    const QString blank(40, u' ');
    const QStringList plain = {
        QString(40, u'='),
        QString::fromUtf8("****** VELTRONA ELETRÔNICA LTDA.  ******"),
        "Rua Aurora, 100 - Centro       00000-000",
        "Vale Dourado - Serra Azul do Sul - BR",
        "CGC 012345678901234567  IE 012345678-901",
        "== 13:45 ===============================",
        "              CUPOM FISCAL              ",
    };
    EXPECT_EQ(headerlayout::previewLines(0), plain);
    EXPECT_EQ(headerlayout::previewLines(16), plain); // blocking prints nothing different
    // Indexes 2 and 3 are left out of the width check; the line at index 3 is shorter than 40.
    for (const QString& line : plain.mid(0, 2) + plain.mid(4))
        EXPECT_EQ(line.size(), 40) << line.toStdString();

    // The later blank goes in first, so that index 5 still means the same place. In the other
    // order the time line would have moved to 6 and both blanks would land before it.
    QStringList both = plain;
    both.insert(6, blank); // before "CUPOM FISCAL"
    both.insert(5, blank); // after the CGC line
    EXPECT_EQ(headerlayout::previewLines(3), both);

    // With all boxes ticked the four lines above the CGC line are gone, blank lines separate the
    // rest, and two lines of text close the preview.
    const QStringList all = {
        blank,
        "CGC 012345678901234567  IE 012345678-901",
        blank,
        "== 13:45 ===============================",
        blank,
        "              CUPOM FISCAL              ",
        blank,
        QString::fromUtf8(" Estas linhas são geralmente usadas para"),
        QString::fromUtf8("informar o formato da impressão de itens"),
    };
    EXPECT_EQ(headerlayout::previewLines(247), all);
}

TEST(GuardCode, SumOfTheTwoHalvesOfTheSerialPlus1357) {
    // Only the first eight characters count, read as two numbers of four digits, and the sum is
    // kept to four digits: 8643 + 0 + 1357 = 10000 becomes 0. That makes 0 a valid code, so a
    // refused serial gives -1 instead. Letters after the eighth character do no harm; a letter or
    // space among the eight, or fewer than eight, is refused.
    const std::pair<const char*, int> cases[] = {
        {"1234567890", 8269},
        {"00000000", 1357},
        {"99999999", (9999 + 9999 + 1357) % 10000},
        {"86430000", 0},
        {"12345678ABC", 8269},
        {"1234567", -1},
        {"12345A78", -1},
        {"", -1},
        {" 1234567", -1},
    };
    for (const auto& [serial, code] : cases) {
        SCOPED_TRACE(serial);
        EXPECT_EQ(guard::guardCode(serial), code);
    }
}

// The record must not show the code, yet must recognise it. A capital or a trailing space is
// enough to fail, so the input may be neither folded nor trimmed.
TEST(AccessCode, TheDefaultIsVultiroAndOnlyExactly) {
    const QString record = accesscode::defaultRecord();
    EXPECT_FALSE(record.contains("vultiro"));
    EXPECT_TRUE(accesscode::matches(record, "vultiro"));
    for (const char* wrong : {"Vultiro", "vultiro "})
        EXPECT_FALSE(accesscode::matches(record, wrong)) << wrong;
}

// Published PBKDF2-HMAC-SHA256 results (RFC 7914, section 11, and the usual RFC 6070-style
// vectors): a stored digest must keep matching whatever computes it.
TEST(AccessCode, KeysAreStandardPbkdf2Sha256) {
    // The length is in bytes, so the hex text has twice as many digits. SHA-256 fills 32 bytes per
    // block: 64 needs two blocks, and 40 takes 8 bytes of the second.
    struct Case {
        const char* password;
        const char* salt;
        int iterations;
        int length;
        const char* key;
    } cases[] = {
        {"password", "salt", 1, 32,
         "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"},
        {"passwd", "salt", 1, 64,
         "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
         "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783"},
        {"Password", "NaCl", 80000, 64,
         "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
         "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096, 40,
         "348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        EXPECT_EQ(accesscode::pbkdf2Sha256(c.password, c.salt, c.iterations, c.length).toHex(),
                  QByteArray(c.key));
    }
    // An iteration count of 0 gives no key at all, so a caller has to treat an empty result as a
    // failure.
    EXPECT_TRUE(accesscode::pbkdf2Sha256("password", "salt", 0, 32).isEmpty());
}

// Digests made here use a light work factor, so that the tests run quickly.
constexpr int LightWork = 1000;

TEST(AccessCode, ANewRecordIsSaltedAndReadBack) {
    // Equal codes give different records, so records can't be compared as text. matches() receives
    // nothing but the record and the code, so the salt and the iteration count have to be in the
    // record.
    const QString first = accesscode::makeRecord(QString::fromUtf8("técnico1"), LightWork);
    const QString second = accesscode::makeRecord(QString::fromUtf8("técnico1"), LightWork);
    EXPECT_NE(first, second); // a fresh salt each time
    EXPECT_FALSE(first.contains(QString::fromUtf8("técnico1")));
    EXPECT_TRUE(first.startsWith("pbkdf2-sha256$1000$"));
    // The count used when none is given. It differs from that of the records above, and those
    // still match, because each record is checked with its own count.
    EXPECT_TRUE(accesscode::makeRecord("x").startsWith("pbkdf2-sha256$100000$"));
    EXPECT_TRUE(accesscode::matches(first, QString::fromUtf8("técnico1")));
    EXPECT_TRUE(accesscode::matches(second, QString::fromUtf8("técnico1")));
    EXPECT_FALSE(accesscode::matches(first, "tecnico1"));

    // A damaged setting lets nobody in.
    QStringList parts = first.split('$');
    // In turn: no record, plain text in its place, the last field missing, another scheme name
    // with a count of 1, a count of 0, and a last field that is replaced. The salt is left in
    // place in the later ones, so the right code must fail on the damage alone.
    for (const QString& damaged :
         {QString(), QString("vultiro"), parts.mid(0, 3).join('$'),
          "md5$1$" + parts.mid(2).join('$'), parts[0] + "$0$" + parts.mid(2).join('$'),
          parts.mid(0, 3).join('$') + "$AAAA"})
        EXPECT_FALSE(accesscode::matches(damaged, QString::fromUtf8("técnico1")))
            << damaged.toStdString();
}

TEST(AccessCode, TheSettingHoldsOnlyTheDigest) {
    SettingsFolder folder;
    // Nothing is stored in the new folder yet, so the default record comes back. The folder has to
    // exist before this call, or the user's own setting would be read.
    EXPECT_EQ(accesscode::storedRecord(), accesscode::defaultRecord());
    ASSERT_TRUE(accesscode::store("segredo", LightWork));
    const QString record = accesscode::storedRecord();
    EXPECT_TRUE(accesscode::matches(record, "segredo"));
    EXPECT_FALSE(accesscode::matches(record, "vultiro"));

    // The files are searched as raw bytes instead of through the settings, so a clear code would
    // be found under whatever key it was written.
    QByteArray everything;
    QDirIterator it(folder.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        everything += f.readAll();
    }
    // Without this, the search below would also pass if the record had been written somewhere
    // else.
    EXPECT_FALSE(everything.isEmpty());
    EXPECT_FALSE(everything.contains("segredo"));
}

TEST(ScriptArithmetic, PaymentSharesRoundHalfToEven) {
    // Exact halves go to the even neighbour: 39 / 2 = 19.5 and 41 / 2 = 20.5 both give 20, while
    // 43 / 2 = 21.5 gives 22. Other quotients go to the nearest whole number, so 14 / 3 gives 5
    // and 13 / 3 gives 4.
    struct {
        int32_t total;
        int count;
        const char* amount;
    } const cases[] = {
        {39, 3, "13"}, {39, 2, "20"}, {41, 2, "20"},  {43, 2, "22"},  {14, 3, "5"},
        {13, 3, "4"},  {0, 5, "0"},   {115, 3, "38"}, {156, 3, "52"}, {7, 1, "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.total << " / " << c.count);
        EXPECT_EQ(script::paymentAmount(c.total, c.count), c.amount);
    }
    EXPECT_EQ(script::itemNumber(0), "0000");
    EXPECT_EQ(script::itemNumber(19), "0019");
    EXPECT_EQ(script::position(20), "20");
    EXPECT_EQ(script::stepCaptions().size(), 18);
}

TEST(ScriptArithmetic, TheLastActivePositionTakesTheRest) {
    const auto active = [](std::initializer_list<int> positions) {
        std::array<bool, script::PayPositions> flags{};
        for (int position : positions)
            flags[std::size_t(position)] = true;
        return flags;
    };
    // The share is the total over the number of active positions, rounded as above, and the last
    // active one gets the total less the other shares: 39 over six rounds to 6, leaving 39 - 5 * 6
    // = 9. The rest may be below the share, as 19 is after a share of 20.
    struct {
        const char* name;
        int32_t total;
        std::array<bool, script::PayPositions> active;
        int last;
        const char *share, *rest;
    } const cases[] = {
        {"six: 6,5 rounds to the even 6", 39, active({0, 1, 2, 3, 4, 5}), 5, "6", "9"},
        {"two: 19,5 rounds up to 20", 39, active({0, 1}), 1, "20", "19"},
        {"even", 39, active({0, 1, 2}), 2, "13", "13"},
        {"one", 115, active({3}), 3, "115", "115"},
        {"position 20", 40, active({0, 20}), 20, "20", "20"},
        // 20 over 12 rounds to 2, and eleven shares of 2 pass the total: the last keeps the share.
        {"the others cover it", 20, active({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}), 11, "2", "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList amounts = script::paymentAmounts(c.total, c.active);
        ASSERT_EQ(amounts.size(), script::PayPositions);
        // The list has an entry for each position, active or not, and inactive ones hold the share
        // too, so a caller must still consult the flags.
        for (int k = 0; k < script::PayPositions; ++k)
            EXPECT_EQ(amounts.at(k), k == c.last ? c.rest : c.share) << k;
    }
    // With no active position there is nothing to divide by, and the list is empty instead of full
    // length.
    EXPECT_TRUE(script::paymentAmounts(39, active({})).isEmpty());
}

TEST(ScriptLog, TheTimeWithoutItsZoneThenTheText) {
    // The zone letters go together with the space beside them, at either end and in any length
    // shown here. Quoted text is kept, so the t inside 'at' is not taken for a zone.
    const std::pair<const char*, const char*> formats[] = {
        {"HH:mm:ss t", "HH:mm:ss"},
        {"h:mm:ss AP t", "h:mm:ss AP"},
        {"t HH:mm:ss", "HH:mm:ss"},
        {"HH:mm:ss tttt", "HH:mm:ss"},
        {"HH 'h' mm 'at' ss t", "HH 'h' mm 'at' ss"},
        {"HH:mm:ss", "HH:mm:ss"},
    };
    for (const auto& [format, kept] : formats) {
        SCOPED_TRACE(format);
        EXPECT_EQ(script::withoutTimeZone(format), kept);
    }
    const QTime time(9, 5, 7);
    // Single digits for hour, minute and second show where a locale pads: most rows give 09, the
    // United States one 9 with AM. The text brings its own colon and space.
    const std::pair<QLocale, const char*> lines[] = {
        {QLocale(QLocale::Portuguese, QLocale::Brazil), "09:05:07: Processo terminado"},
        {QLocale::c(), "09:05:07: Processo terminado"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "9:05:07 AM: Processo terminado"},
        {QLocale(QLocale::Chinese, QLocale::China), "09:05:07: Processo terminado"},
    };
    for (const auto& [locale, line] : lines) {
        SCOPED_TRACE(locale.name().toStdString());
        EXPECT_EQ(script::logLine(locale, time, QStringLiteral(": Processo terminado")), line);
    }
}
