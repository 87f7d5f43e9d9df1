/*
 * Checks how the raw bytes of a paper roll become readable text, receipt boundaries and a paper
 * width. The lower tests cover single lines: decoding Windows-1252, folding case and reading the
 * COO number from a dated line. The later ones work on whole rolls, where a document's start is
 * found from its header and reported together with its COO. Line numbers count from 0, and the
 * helpers `line` and `roll` add the CR LF that ends a printed line.
 */
#include "bobina/paper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace bobina {
namespace {

// The text ends at its first NUL, so the case that holds a NUL byte builds its QByteArray with an
// explicit length instead.
QByteArray line(const char* text) {
    return QByteArray(text) + "\r\n";
}

TEST(PaperText, ShowsWindows1252AndBlanksWhatThePaperCannotShow) {
    struct Case {
        const char* label;
        QByteArray bytes;
        QString shown;
    };
    // Some literals are split because a hex escape takes in every hex digit after it: "\xDA"
    // followed directly by "CAR" would swallow the C and the A. The length 8 counts a, tab, b,
    // escape, c, NUL, d and DEL, which come out as eight characters with the four controls
    // blanked. The line break at the end is dropped, while a CR inside the line becomes a blank.
    const Case cases[] = {
        {"plain", line("ARROZ 5KG"), QStringLiteral("ARROZ 5KG")},
        {"accents",
         QByteArray("A\xC7\xDA"
                    "CAR\r\n"),
         QStringLiteral("AÇÚCAR")},
        {"euro and quotes", QByteArray("\x80 \x93x\x94"), QStringLiteral("€ “x”")},
        {"tab, escape, NUL, DEL",
         QByteArray("a\tb\x1b"
                    "c\0d\x7f",
                    8),
         QStringLiteral("a b c d ")},
        {"bytes Windows-1252 leaves out", QByteArray("\x81\x8D\x8F\x90\x9D"),
         QStringLiteral("     ")},
        {"lone LF", QByteArray("x\n"), QStringLiteral("x")},
        {"CR inside", QByteArray("x\ry\r\n"), QStringLiteral("x y")},
        {"empty line", line(""), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(paperText(c.bytes), c.shown);
    }
}

TEST(PaperText, TypedTextTakesTheRollsBytes) {
    // ã keeps its Latin-1 value E3, while the euro sign has its own place at 80 in Windows-1252.
    EXPECT_EQ(toWindows1252(QStringLiteral("Pão €")), QByteArray("P\xE3o \x80"));
    // Text with no Windows-1252 form gives no value at all rather than substitute characters.
    EXPECT_FALSE(toWindows1252(QStringLiteral("日本")).has_value());
    // Works on byte values. Capital and small letters lie 0x20 apart, as C7 and E7 do, but adding
    // that everywhere would turn × (D7) into ÷ (F7).
    EXPECT_EQ(foldCase('A'), 'a');
    EXPECT_EQ(foldCase(0xC7), 0xE7); // Ç ç
    EXPECT_EQ(foldCase(0xD7), 0xD7); // × has no small letter
    EXPECT_EQ(foldCase('1'), '1');
}

TEST(HeaderCoo, ReadsOnlyTheHeadersDateLine) {
    struct Case {
        const char* label;
        QByteArray line;
        std::optional<int> coo;
    };
    // The gap before "COO:" varies with the paper's width and may be a single blank, but nothing
    // else may stand in it. The digits are read as a decimal number, so 000001 gives 1. The
    // authentication line holds a well-formed COO and is still refused, because it does not begin
    // with a date and time.
    const Case cases[] = {
        {"48 columns", line("15/12/26 10:11:12                     COO:000123"), 123},
        {"40 columns", line("15/12/26 10:11:12             COO:000001"), 1},
        {"without line break", QByteArray("01/01/30 00:00:00 COO:999999"), 999999},
        {"authentication", line("[AUTENTICACAO 1 COO:000123]"), std::nullopt},
        {"letters in the COO", line("15/12/26 10:11:12       COO:0001A3"), std::nullopt},
        {"text between", line("15/12/26 10:11:12  X    COO:000123"), std::nullopt},
        {"no date", line("COO DO DOCUMENTO:                         000123"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(headerCoo(c.line), c.coo);
    }
}

// The position of a text in the list is its line number on the roll, which the numbered
// expectations rely on.
std::vector<QByteArray> roll(std::initializer_list<const char*> texts) {
    std::vector<QByteArray> lines;
    for (const char* t : texts)
        lines.push_back(line(t));
    return lines;
}

const char* const kEq = "================================================";
const char* const kDash = "------------------------------------------------";

TEST(DocumentStarts, FindsEveryHeaderTheLibraryPrints) {
    // A receipt with the full header, one whose header was asked without its first ruled line
    // and address (options 128 and 64, so it opens with a blank line) and a blank line before
    // its ruled line (option 1), then one whose CNPJ and IE took two lines.
    const std::vector<QByteArray> lines = roll({
        kEq,                                                  // 0
        "                 LOJA EXEMPLO",                      // 1
        "CNPJ 11.222.333/0001-81          IE 123.456.789",    // 2
        kDash,                                                // 3
        "15/12/26 10:11:12                     COO:000001",   // 4
        "                 CUPOM FISCAL",                      // 5
        kDash,                                                // 6
        "OPERADOR: ANA                  LOJA:0001 ECF:0001",  // 7
        "TARVIK ECF-IF                       FAB:0000000001", // 8
        "15/12/26 10:11:40                     COO:000001",   // 9 footer, no start
        "",                                                   // 10 option 128: the opening line
        "CNPJ 11.222.333/0001-81          IE 123.456.789",    // 11
        "",                                                   // 12 option 1
        kDash,                                                // 13
        "15/12/26 10:12:00                     COO:000002",   // 14
        "                 CUPOM FISCAL",                      // 15
        kEq,                                                  // 16
        "CNPJ 11.222.333/0001-81",                            // 17
        "                               IE 123.456.789012",   // 18
        "IM 12345",                                           // 19
        kDash,                                                // 20
        "15/12/26 10:13:00                     COO:000003",   // 21
    });
    const std::vector<DocumentStart> starts = documentStarts(lines);
    ASSERT_EQ(starts.size(), 3u);
    EXPECT_EQ(starts[0].line, 0);
    EXPECT_EQ(starts[0].cooLine, 4);
    EXPECT_EQ(starts[0].coo, 1);
    EXPECT_EQ(starts[1].line, 10);
    EXPECT_EQ(starts[1].coo, 2);
    EXPECT_EQ(starts[2].line, 16);
    EXPECT_EQ(starts[2].cooLine, 21);
    EXPECT_EQ(starts[2].coo, 3);
}

TEST(DocumentStarts, AHeaderCutOffByTheStartOfTheLinesStartsThere) {
    const std::vector<QByteArray> lines =
        roll({"CNPJ 1  IE 2", kDash, "15/12/26 10:11:12                     COO:000007"});
    const std::vector<DocumentStart> starts = documentStarts(lines);
    ASSERT_EQ(starts.size(), 1u);
    // No ruled line opens this header, so the first line available counts as its start.
    EXPECT_EQ(starts[0].line, 0);
    EXPECT_EQ(starts[0].coo, 7);
}

TEST(DocumentsAmong, AreTheDocumentsStartingAmongTheLinesAskedFor) {
    // Two documents: their headers on roll lines 20 to 24 and 40 to 44.
    std::vector<QByteArray> all;
    for (int i = 0; i < 60; ++i)
        all.push_back(line("ITEM"));
    const auto putHeader = [&](int at, const char* coo) {
        all[std::size_t(at)] = line(kEq);
        all[std::size_t(at + 1)] = line("                 LOJA EXEMPLO");
        all[std::size_t(at + 2)] = line("CNPJ 11.222.333/0001-81          IE 123.456.789");
        all[std::size_t(at + 3)] = line(kDash);
        all[std::size_t(at + 4)] = line(coo);
    };
    putHeader(20, "15/12/26 10:11:12                     COO:000001");
    putHeader(40, "15/12/26 10:12:12                     COO:000002");
    // Reads a wider stretch than the one asked for, as recognising a header needs lines beyond its
    // first, then asks which documents start between `first` and `last`.
    const auto among = [&](qint64 first, qint64 last) {
        const qint64 from = linesAroundFrom(first);
        // The count may reach past the end of the 60 lines, so it is cut there before it is used
        // to form an iterator.
        const qint64 end =
            std::min<qint64>(qint64(all.size()), from + linesAroundCount(first, last));
        const RollLines around{from, {all.begin() + from, all.begin() + end}};
        std::vector<std::pair<qint64, int>> found;
        // The starts come back as roll line numbers, not as positions within the stretch read: the
        // second header is reported as 40 wherever the stretch begins.
        for (const DocumentStart& s : documentsAmong(around, first, last))
            found.emplace_back(s.line, s.coo);
        return found;
    };
    using Found = std::vector<std::pair<qint64, int>>;
    struct Case {
        const char* label;
        qint64 first;
        qint64 last;
        Found found;
    };
    const Case cases[] = {
        {"the whole roll", 0, 59, Found{{20, 1}, {40, 2}}},
        {"a header's first line is the first asked for", 20, 30, Found{{20, 1}}},
        {"a header's first line is the last asked for", 0, 20, Found{{20, 1}}},
        {"a header whose COO line is past the lines asked for", 30, 41, Found{{40, 2}}},
        // The lines read begin on line 22, inside the first header: it starts before them.
        {"lines asked for inside a header", 36, 39, Found{}},
        {"lines read beginning inside a header", 35, 59, Found{{40, 2}}},
        {"lines after the last header", 45, 59, Found{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(among(c.first, c.last), c.found);
    }
}

TEST(DocumentCoo, IsTheCooOfAHeadersDateLineOnly) {
    const QByteArray date = line("15/12/26 10:11:12                     COO:000123");
    // Takes the line above and the dated line as a pair. Only a dashed line above makes the date a
    // header's; after a line of equals signs or the footer's text the same date gives no value.
    EXPECT_EQ(documentCoo(line(kDash), date), 123);
    EXPECT_EQ(documentCoo(line("TARVIK ECF-IF                       FAB:0000000001"), date),
              std::nullopt); // the footer's line
    EXPECT_EQ(documentCoo(line(kEq), date), std::nullopt);
    EXPECT_EQ(documentCoo(line(kDash), line("                 CUPOM FISCAL")), std::nullopt);
}

TEST(Columns, TakeTheWidthOfTheLastRuledLine) {
    // The second argument is the width to fall back on; here the ruled line's 48 overrides the 40.
    EXPECT_EQ(columnsOf(roll({kEq, "x"}), 40), 48);
    // With two ruled lines of different widths, the later one decides.
    EXPECT_EQ(columnsOf(roll({kEq, "========================================"}), 48), 40);
    // Five equals signs are not accepted as a ruled line, so the fallback of 44 is returned.
    EXPECT_EQ(columnsOf(roll({"x", "====="}), 44), 44);
}

} // namespace
} // namespace bobina
