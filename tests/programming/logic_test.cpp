/*
 * Tests the programming functions that work on plain values, with no dialog or printer. Typed
 * rates become hundredths, and a grid row becomes a RowCheck that says whether to skip it, send it
 * with its arguments, or stop with a problem. In the other direction, status answers from the
 * printer become grid cells. The two directions meet in the dash: cells read from an unused
 * position hold "-", and a row whose first cell is "-" is skipped when sent.
 */
#include "programming/ratetext.h"
#include "programming/tablerows.h"
#include "tests/support/qtprint.h"

#include <gtest/gtest.h>
#include <optional>

using programming::RowCheck;

// A failed conversion is an empty optional, which keeps it apart from a typed zero: "0" gives 0
// and "" gives nothing.
TEST(RateText, TypedPercentagesBecomeHundredthsOrFailTheConversion) {
    // The last case fails by one: 21474836,48 is 2147483648 hundredths, and a signed 32-bit number
    // ends at 2147483647.
    const struct {
        const char* typed;
        std::optional<int32_t> hundredths;
    } cases[] = {
        {"05,00", 500},
        {"17,30", 1730}, // 17.3 * 100 is 1729.99... in binary; fifteen digits make it 1730
        {"17,3", 1730},
        {"1,15", 115},
        {"4,35", 435},
        {"0,07", 7},
        {"99,99", 9999},
        {"100", 10000},
        {"0", 0},
        {"00,00", 0},
        {"-1", -100},
        {"1,5", 150},
        {" 12,5 ", 1250},
        {"+2", 200},
        {"5,125", std::nullopt}, // 512,5 is no integer
        {"17,305", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1.5", std::nullopt}, // the point is no decimal separator here
        {"1,5,0", std::nullopt},
        {"12a", std::nullopt},
        {"99999999999999999999", std::nullopt}, // far outside 32 bits
        {"21474836,48", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(programming::rateHundredths(QString::fromUtf8(c.typed)), c.hundredths);
    }
}

// The problem text depends on the kind: a full message for Refuse, the typed text itself for
// NotANumber, and nothing for Skip or Send.
TEST(TableRows, ATaxRateRowIsSkippedSentOrStopsTheSending) {
    const QString natureMessage =
        QString::fromUtf8("Você precisa especificar a natureza das alíquotas (ICMS ou Serviço), "
                          "mesmo daquelas que você queira remover.");
    const QString rangeMessage =
        QString::fromUtf8("A impressora não suporta alíquotas que não estejam entre 0% e 99,99%");
    // Arguments are position, nature and hundredths as text. A zero rate is sent as four blanks,
    // and 1,5 as "150" without padding. 100,00 converts to 10000 but lies above the 99,99% limit,
    // so it is the range check that refuses it.
    const struct {
        const char* value;
        const char* nature;
        RowCheck::Kind kind;
        QStringList arguments;
        QString problem;
    } cases[] = {
        {"", "x", RowCheck::Skip, {}, {}},
        {"-", "", RowCheck::Skip, {}, {}},
        {"17,00", "T", RowCheck::Send, {"3", "T", "1700"}, {}},
        {"17,30", "S", RowCheck::Send, {"3", "S", "1730"}, {}},
        {"00,00", "T", RowCheck::Send, {"3", "T", "    "}, {}},
        {"0", "S", RowCheck::Send, {"3", "S", "    "}, {}},
        {"1,5", "T", RowCheck::Send, {"3", "T", "150"}, {}},
        {"17,00", "t", RowCheck::Refuse, {}, natureMessage},
        {"17,00", "", RowCheck::Refuse, {}, natureMessage},
        {"abc", "", RowCheck::Refuse, {}, natureMessage}, // the nature is looked at first
        {"abc", "T", RowCheck::NotANumber, {}, "abc"},
        {"5,125", "T", RowCheck::NotANumber, {}, "5,125"},
        {"99999999999999999999", "T", RowCheck::NotANumber, {}, "99999999999999999999"},
        {"-1", "T", RowCheck::Refuse, {}, rangeMessage},
        {"100,00", "T", RowCheck::Refuse, {}, rangeMessage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " / " + c.nature);
        // Position 3 must come back as the first argument of each row that is sent.
        const RowCheck row = programming::rateRow(3, c.value, c.nature);
        EXPECT_EQ(row.kind, c.kind);
        EXPECT_EQ(row.arguments, c.arguments);
        EXPECT_EQ(row.problem, c.problem);
    }
}

// The cells are the description, the flags D, A, C and P, then V and the kind of link. The four
// flags must be exactly "S" or "N": lower case, an empty cell or "SS" is refused. V passes
// unchecked, and the first wrong cell decides the message.
TEST(TableRows, ANonFiscalTypeRowIsCheckedFlagByFlag) {
    const auto wrong = [](const char* name) {
        return QString::fromUtf8("O parâmetro de %1 está incorreto.").arg(QString::fromUtf8(name));
    };
    const struct {
        const char* label;
        QStringList cells;
        RowCheck::Kind kind;
        QStringList arguments;
        QString problem;
    } cases[] = {
        {"empty description", {"", "x", "x", "x", "x", "x", "x"}, RowCheck::Skip, {}, {}},
        {"dash", {"-", "-", "-", "-", "-", "-", "-"}, RowCheck::Skip, {}, {}},
        {"sample row",
         {"RECEBIMENTOS DIVERSOS", "N", "N", "S", "N", "N", "00"},
         RowCheck::Send,
         {"12", "RECEBIMENTOS DIVERSOS", "N", "N", "S", "N", "N", "00"},
         {}},
        {"empty kind of link is 00",
         {"LUZ", "S", "S", "S", "S", "N", ""},
         RowCheck::Send,
         {"12", "LUZ", "S", "S", "S", "S", "N", "00"},
         {}},
        {"V is sent as held",
         {"CARTAO", "N", "N", "N", "N", "qualquer", "99"},
         RowCheck::Send,
         {"12", "CARTAO", "N", "N", "N", "N", "qualquer", "99"},
         {}},
        {"payment position 19",
         {"CARTAO", "N", "N", "N", "N", "S", "19"},
         RowCheck::Send,
         {"12", "CARTAO", "N", "N", "N", "N", "S", "19"},
         {}},
        {"D", {"X", "n", "N", "N", "N", "N", "00"}, RowCheck::Refuse, {}, wrong("DESCONTO")},
        {"A", {"X", "N", "s", "N", "N", "N", "00"}, RowCheck::Refuse, {}, wrong("ACRÉSCIMO")},
        {"C", {"X", "N", "N", "", "N", "N", "00"}, RowCheck::Refuse, {}, wrong("CANCELAMENTO")},
        {"P",
         {"X", "N", "N", "N", "SS", "N", "00"},
         RowCheck::Refuse,
         {},
         wrong("PAGAMENTO OBRIGATÓRIO")},
        {"D before A",
         {"X", "?", "?", "N", "N", "N", "00"},
         RowCheck::Refuse,
         {},
         wrong("DESCONTO")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const RowCheck row = programming::docTypeRow(12, c.cells);
        EXPECT_EQ(row.kind, c.kind);
        EXPECT_EQ(row.arguments, c.arguments);
        EXPECT_EQ(row.problem, c.problem);
    }
    // The accepted kinds above are 00, 19 and 99, with empty taken as 00. These lie around them:
    // 20 is just past the last payment position, 98 just under 99, and "7" is in range but has one
    // digit.
    for (const char* link : {"abc", "-1", "1,5", "20", "98", "100", "7", "123456789012345678"}) {
        SCOPED_TRACE(link);
        const RowCheck row =
            programming::docTypeRow(0, {"X", "N", "N", "N", "N", "S", QString::fromUtf8(link)});
        EXPECT_EQ(row.kind, RowCheck::Refuse);
        EXPECT_EQ(row.problem, wrong("ESPÉCIE DE VÍNCULO"));
    }
}

TEST(TableRows, StatusAnswersFillTheGridCells) {
    // Descriptions take 20 characters in the answers, so this stands for a position without one.
    const QByteArray twenty(20, ' ');
    // The nature comes before the rate in the answer but after it in the grid; the 16 digits
    // behind them are left out.
    EXPECT_EQ(programming::rateCells(StatusText("1T17,00" + QByteArray(16, '0'))),
              QStringList({"17,00", "T"}));
    EXPECT_EQ(programming::rateCells(StatusText("0 "
                                                "  ,  " +
                                                QByteArray(16, '0'))),
              QStringList({"-", "-"}));
    // The description keeps its padding: six letters of "Cheque" and 14 blanks make the 20
    // characters.
    EXPECT_EQ(programming::payTypeCells(StatusText(" SN"
                                                   "Cheque" +
                                                   QByteArray(14, ' ') + " 000")),
              QStringList({"Cheque" + QString(14, u' ')}));
    EXPECT_EQ(programming::payTypeCells(StatusText(" NN" + twenty + " 000")), QStringList({"-"}));
    // After the 20 characters of the description come five flags and the two-digit link. The last
    // six digits have no cell in the grid.
    EXPECT_EQ(programming::docTypeCells(StatusText(" S"
                                                   "CONTA DE LUZ" +
                                                   QByteArray(8, ' ') +
                                                   "NNSNS02"
                                                   "000001")),
              QStringList({"CONTA DE LUZ" + QString(8, u' '), "N", "N", "S", "N", "S", "02"}));
    // A blank description turns all seven cells into dashes, although the answer still carries
    // flags and a link of 00.
    EXPECT_EQ(programming::docTypeCells(StatusText(" N" + twenty + "NNNNN00")),
              QStringList(7, "-"));
}
