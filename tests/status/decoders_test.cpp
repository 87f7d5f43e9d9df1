/*
 * Feeds sample printer answers to the status decoders and compares the fields, display lines and
 * export lines that come out. A raw answer is wrapped in StatusText, decode cuts it into text
 * fields by position, and the line functions set those fields in fixed columns. A cut or empty
 * answer is ordinary input that gives shorter fields. The last tests follow lines to disk, where
 * writeExport returns an error text or std::nullopt and a failed write must leave what was there
 * before.
 */
#include "status/exportfile.h"
#include "status/nfstatus.h"
#include "status/paymentstatus.h"
#include "status/ratestatus.h"
#include "status/statustable.h"
#include "tests/support/qtprint.h"
#include "tests/support/workdir.h"

#include <QFile>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// Expected texts with accents pass through here, so that the two UTF-8 bytes of a letter such as ç
// become one character before the comparison.
QString u8(const char* text) {
    return QString::fromUtf8(text);
}

// Fields of a fixture, as the printer fills them: amounts to the right, names to the left.
QByteArray right(const QByteArray& text, int width) {
    // Pads but does not cut: a longer text comes back whole and would shift the fields behind it.
    // "0,50" at width 18 becomes 14 blanks and the four characters.
    return text.rightJustified(width, ' ');
}
QByteArray left(const QByteArray& text, int width) {
    // The width counts bytes, which suits answers with one byte per character: "Cart\xC3o" has 6
    // bytes and gets 14 blanks to fill a name of 20.
    return text.leftJustified(width, ' ');
}

} // namespace

// A one-digit position gets a blank after the bracket, so that 9 and 10 both fill three characters
// and whatever follows starts at the same place.
TEST(StatusTable, PositionNumbersTakeThreeCharacters) {
    const std::pair<int, const char*> cases[] = {{0, "0) "},  {3, "3) "},  {9, "9) "},
                                                 {10, "10)"}, {15, "15)"}, {19, "19)"}};
    for (const auto& [position, text] : cases) {
        SCOPED_TRACE(position);
        EXPECT_EQ(statustable::positionNumber(position), text);
    }
}

TEST(StatusTable, ErrorLineTakesPositionsSevenToNineUnchanged) {
    // Positions count from 1: "Erro: " fills the first six, so 7 to 9 hold the code and " extra"
    // behind it is dropped. The code stays text, which keeps the zeros of 004.
    const std::pair<QByteArray, const char*> cases[] = {
        {"Erro: 004", "Ocorreu o erro de número 004"},
        {"Erro: 115 extra", "Ocorreu o erro de número 115"},
        {"Erro: X1", "Ocorreu o erro de número X1"}, // what exists, not a number
        {"Erro", "Ocorreu o erro de número "},       // nothing at 7-9
    };
    for (const auto& [answer, line] : cases) {
        SCOPED_TRACE(answer.constData());
        EXPECT_EQ(statustable::errorLine(StatusText(answer)), u8(line));
    }
}

TEST(StatusTable, CausesOfACommunicationFailure) {
    EXPECT_EQ(statustable::communicationFailureCauses(),
              (QStringList{"         ", "CAUSAS:", "         ",
                           "        - Impressora fora de linha ou desligada.",
                           u8("        - Verifique se o cabo está conectado."),
                           u8("        - Verifique se a porta serial em uso está correta.")}));
}

TEST(StatusTable, ExportBytesAreWindows1252WithCrLfAfterEveryLine) {
    // In Windows-1252 ç is the byte E7 and ã is E3, one byte each where UTF-8 has two. An empty
    // string is still a line and gives a bare CR LF.
    EXPECT_EQ(statustable::exportBytes({u8("Relação"), "", "    "}),
              QByteArray("Rela\xE7\xE3o\r\n\r\n    \r\n"));
    EXPECT_EQ(statustable::exportBytes({}), QByteArray());
    EXPECT_EQ(statustable::exportTitle("X"), "######## X ########");
}

TEST(RateStatus, DecodesEveryField) {
    // A full answer has 37 characters: one that appears in no field here, the nature, 5 of rate,
    // 16 of amount and 14 of tax. Fields keep their padding, so 123,45 comes out behind ten
    // blanks. Whatever follows character 37, such as TAIL, is ignored.
    struct {
        const char* label;
        QByteArray answer;
        const char *nature, *rate, *amount, *tax;
        bool free;
    } const cases[] = {
        {"ICMS", "1T17,00" + right("123,45", 16) + right("20,98", 14), "T", "17,00",
         "          123,45", "         20,98", false},
        {"ISSQN", "1S05,00" + right("0,00", 16) + right("0,00", 14), "S", "05,00",
         "            0,00", "          0,00", false},
        {"free", "0   ,  " + right("0,00", 16) + right("0,00", 14), " ", "  ,  ",
         "            0,00", "          0,00", true},
        {"longer than the layout",
         "1T12,00" + right("1.234.567,89", 16) + right("148.148,11", 14) + "TAIL", "T", "12,00",
         "    1.234.567,89", "    148.148,11", false},
        {"short: cut in the amount", "1T07,00  12", "T", "07,00", "  12", "", false},
        {"short: cut in the rate", "1T  ,", "T", "  ,", "", "", false},
        {"empty", "", "", "", "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // A cut answer fills the fields from the left until it ends: "1T07,00  12" gives a
        // complete rate, four characters of amount and an empty tax.
        const ratestatus::RateStatus rate = ratestatus::decode(StatusText(c.answer));
        EXPECT_EQ(rate.nature, c.nature);
        EXPECT_EQ(rate.rate, c.rate);
        EXPECT_EQ(rate.amount, c.amount);
        EXPECT_EQ(rate.tax, c.tax);
        // The free case has a blank nature, while the empty answer has no nature at all and must
        // not pass for a free position.
        EXPECT_EQ(rate.isFree(), c.free);
    }
}

TEST(RateStatus, DisplayLinesLineUpFromPositionZeroToFifteen) {
    // The 52 characters are 3 of position number, 2 blanks, the nature, 6 blanks, 5 of rate, the
    // percent sign, 2 blanks, 16 of amount, 2 blanks and 14 of tax.
    const StatusText icms("1T17,00" + right("123,45", 16) + right("20,98", 14));
    const QString line3 = ratestatus::line(3, ratestatus::decode(icms));
    EXPECT_EQ(line3, "3)   T      17,00%            123,45           20,98");
    EXPECT_EQ(line3.size(), 52);
    const QString line12 = ratestatus::line(12, ratestatus::decode(icms));
    EXPECT_EQ(line12, "12)  T      17,00%            123,45           20,98");
    EXPECT_EQ(line12.indexOf(u'%'), line3.indexOf(u'%'));

    // The percent sign is printed even though this rate is a bare comma, because it comes from the
    // layout and not from the answer.
    const StatusText free("0   ,  " + right("0,00", 16) + right("0,00", 14));
    EXPECT_EQ(ratestatus::line(0, ratestatus::decode(free)),
              "0)            ,  %              0,00            0,00");
    // A short answer gives a short line, never anything read past its end.
    EXPECT_EQ(ratestatus::line(15, ratestatus::decode(StatusText("1S"))), "15)  S      %    ");
}

TEST(RateStatus, HeaderAndExportLines) {
    EXPECT_EQ(ratestatus::headerLines(),
              (QStringList{" Legenda para o Tipo:  (T = ICMS ou S = ISSQN)  ", QString(19, u' '),
                           "    Tipo    Taxa         Montante        Imposto  "}));
    EXPECT_EQ(
        ratestatus::exportLines({"a", "b"}),
        (QStringList{u8("######## Relação de Alíquotas ########"), "    ", "a", "b", "    "}));
    const QStringList initial = ratestatus::initialLines();
    // Ends the test on a wrong count, since the indexes below would reach outside a shorter list.
    ASSERT_EQ(initial.size(), 9);
    EXPECT_EQ(initial[2], u8("Pressione \"Capturar STATUS\" para obter informações sobre "));
    EXPECT_EQ(initial[7], u8("Ao final da pesquisa, pressione \"OK\" para sair da janela."));
}

TEST(PaymentStatus, DecodesEveryField) {
    // A full answer has 44 characters: one outside the fields, two flags, 20 of name, a blank and
    // 20 of amount.
    struct {
        const char* label;
        QByteArray answer;
        const char *active, *linked;
        QByteArray name;
        const char* amount;
        bool inactive;
    } const cases[] = {
        {"active", " SN" + left("Dinheiro", 20) + " " + right("12,30", 20), "S", "N",
         "Dinheiro            ", "               12,30", false},
        {"linked, a name outside ASCII", " SS" + left("Cart\xC3o", 20) + " " + right("0,00", 20),
         "S", "S", "Cart\xC3\x83o              ", "                0,00", false},
        {"inactive", " NN" + left("", 20) + " " + right("0,00", 20), "N", "N", QByteArray(20, ' '),
         "                0,00", true},
        {"short: cut in the name", " SNTic", "S", "N", "Tic", "", false},
        {"short: only the flags", " N", "N", "", "", "", true},
        {"empty", "", "", "", "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const paymentstatus::PaymentStatus pay = paymentstatus::decode(StatusText(c.answer));
        EXPECT_EQ(pay.active, c.active);
        EXPECT_EQ(pay.linked, c.linked);
        // The answer carries Ã as the single byte C3, the expected name as the UTF-8 pair C3 83.
        // Both must end as one character, which keeps the field 20 wide.
        EXPECT_EQ(pay.name, QString::fromUtf8(c.name));
        EXPECT_EQ(pay.amount, c.amount);
        EXPECT_EQ(pay.isInactive(), c.inactive);
        // Active and inactive are not opposites: the empty answer has no flag, so both must be
        // false.
        EXPECT_EQ(pay.isActive(), QByteArray(c.active) == "S");
    }
}

TEST(PaymentStatus, DisplayLinesLineUpFromPositionZeroToNineteen) {
    const StatusText inactive(" NN" + left("", 20) + " " + right("0,00", 20));
    const QString line5 = paymentstatus::line(5, paymentstatus::decode(inactive));
    // 17 characters up to the name, 20 of name, 6 blanks, the linked flag, 8 blanks and 20 of
    // amount make 72.
    EXPECT_EQ(line5, "5)     N         " + QString(20, u' ') + "      N" + QString(8, u' ') +
                         "                0,00");
    EXPECT_EQ(line5.size(), 72);
    const QString line19 = paymentstatus::line(
        19,
        paymentstatus::decode(StatusText(" SS" + left("Cart\xC3o", 20) + " " + right("0,00", 20))));
    EXPECT_EQ(line19,
              u8("19)    S         CartÃo                    S                        0,00"));
    EXPECT_EQ(line19.size(), 72);
    // Name, linked flag and amount are empty here, but the blanks between them stay, so the line
    // has 17 + 6 + 8 = 31 characters.
    EXPECT_EQ(paymentstatus::line(0, paymentstatus::decode(StatusText(" S"))),
              "0)     S         " + QString(6, u' ') + QString(8, u' '));
}

TEST(PaymentStatus, HeaderAndExportLines) {
    EXPECT_EQ(
        paymentstatus::headerLines(),
        (QStringList{u8("     Ativo?      Nome                Tem vínculo?   Montante"), "   "}));
    EXPECT_EQ(
        paymentstatus::exportLines({"x"}),
        (QStringList{u8("######## Relação de Formas de Pagamento ########"), "    ", "x", "    "}));
    const QStringList initial = paymentstatus::initialLines();
    ASSERT_EQ(initial.size(), 10);
    EXPECT_EQ(initial[7], u8("botão \"Salvar\"."));
}

namespace {

// A complete answer: active type "SANGRIA" with cancellation allowed, linked to payment 01.
const QByteArray kLinked = " S" + left("SANGRIA", 20) + "NNSNS01000012000001" + right("1,00", 18) +
                           right("0,00", 18) + right("0,00", 18) + right("0,50", 18);

} // namespace

TEST(NfStatus, DecodesEveryField) {
    // The first 41 characters are a blank, the active flag, 20 of title, four option flags, the
    // linked flag, 2 for the kind of link and two counters of 6. Four totalizers of 18 follow, 113
    // in all.
    const nfstatus::NfStatus doc = nfstatus::decode(StatusText(kLinked));
    EXPECT_EQ(doc.active, "S");
    EXPECT_EQ(doc.title, "SANGRIA             ");
    EXPECT_EQ(doc.discount, "N");
    EXPECT_EQ(doc.surcharge, "N");
    EXPECT_EQ(doc.cancellation, "S");
    EXPECT_EQ(doc.paymentRequired, "N");
    EXPECT_EQ(doc.linked, "S");
    EXPECT_EQ(doc.linkKind, "01");
    EXPECT_EQ(doc.count, "000012");
    EXPECT_EQ(doc.cancelCount, "000001");
    EXPECT_EQ(doc.sales, "              1,00");
    EXPECT_EQ(doc.surcharges, "              0,00");
    EXPECT_EQ(doc.discounts, "              0,00");
    EXPECT_EQ(doc.cancellations, "              0,50");
    EXPECT_FALSE(doc.isFree());
}

TEST(NfStatus, ShortAnswersGiveWhatExists) {
    // The free answer ends after character 41, before the totalizers, so its cancellations are
    // empty. The cut at 100 falls in the fourth totalizer, which begins after 41 + 54 = 95
    // characters: five remain, and they are blanks because 0,50 stands at the right end.
    struct {
        const char* label;
        QByteArray answer;
        QByteArray title;
        const char *linkKind, *cancellations;
        bool free;
    } const cases[] = {
        {"free", " N" + QByteArray(20, ' ') + "NNNNN00000000000000", QByteArray(20, ' '), "00", "",
         true},
        {"cut in the kind of link", " S" + left("CONTA DE LUZ", 20) + "NNSNS9",
         "CONTA DE LUZ        ", "9", "", false},
        {"cut in the last totalizer", kLinked.left(100), "SANGRIA             ", "01", "     ",
         false},
        {"only the flag", " N", "", "", "", true},
        {"empty", "", "", "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const nfstatus::NfStatus doc = nfstatus::decode(StatusText(c.answer));
        EXPECT_EQ(doc.title, QString::fromLatin1(c.title));
        EXPECT_EQ(doc.linkKind, c.linkKind);
        EXPECT_EQ(doc.cancellations, c.cancellations);
        // The flag is enough: " N" counts as free with nothing behind it, the empty answer does
        // not.
        EXPECT_EQ(doc.isFree(), c.free);
    }
}

TEST(NfStatus, BothLinesOfAPosition) {
    const std::pair<int, const char*> prefixes[] = {{0, "0)   "}, {3, "3)   "}, {12, "12)  "}};
    for (const auto& [position, prefix] : prefixes) {
        SCOPED_TRACE(position);
        EXPECT_EQ(nfstatus::positionPrefix(position), prefix);
    }
    const nfstatus::NfStatus doc = nfstatus::decode(StatusText(kLinked));
    const QString document = nfstatus::documentLine(3, doc);
    // Prefix 5, flag 1, 4 blanks, title 20, 2 blanks, option flags with blanks between them 7, 6
    // blanks and the linked flag, 7 blanks and the kind, then 2 + 6 and 1 + 6 for the counters:
    // 70.
    EXPECT_EQ(document, "3)   S    SANGRIA               N N S N      S       01  000012 000001");
    EXPECT_EQ(document.size(), 70);
    const QString totalizer = nfstatus::totalizerLine(12, doc);
    EXPECT_EQ(totalizer, "12)  " + right("1,00", 18) + " " + right("0,00", 18) + " " +
                             right("0,00", 18) + " " + right("0,50", 18));
    // The prefix of 5, four totalizers of 18 and three single blanks between them.
    EXPECT_EQ(totalizer.size(), 80);
}

TEST(NfStatus, HeaderAndExportLines) {
    EXPECT_EQ(nfstatus::documentHeaderLines()[0],
              u8("   Ativo?        Título         D A C P  Vinculado?  Pg   CNFs  Cancel   "));
    EXPECT_EQ(nfstatus::documentHeaderLines()[1], QString(23, u' '));
    EXPECT_EQ(nfstatus::totalizerHeaderLines()[0],
              u8("          Venda  NF         Acréscimos         Descontos        Cancelamentos "));
    EXPECT_EQ(nfstatus::totalizerHeaderLines()[1], QString(28, u' '));
    // Two lists go into one export, the second under its own heading. Unlike the exports of rates
    // and payments, this one has no blank line after the last entry.
    EXPECT_EQ(nfstatus::exportLines({"u1", "u2"}, {"l1"}),
              (QStringList{u8("######## Relação de Comprovantes não fiscais ########"), "    ",
                           "u1", "u2", "    ", "TOTALIZADORES:", "    ", "l1"}));
    EXPECT_EQ(nfstatus::initialDocumentLines().size(), 10);
    EXPECT_EQ(nfstatus::initialTotalizerLines().size(), 8);
    EXPECT_EQ(nfstatus::initialTotalizerLines()[1],
              u8("Nesta área serão mostrados os seguintes totalizadores de cada um dos"));
}

TEST(ExportFile, WritesTheLinesAndReplacesAnEarlierFile) {
    WorkingDirectory dir;
    // The old content has 31 bytes and the new one 15, so a write that did not shorten the file
    // would leave a tail that the comparison finds.
    WorkingDirectory::write("ECFaliqs.txt", "an earlier, longer export\r\n\r\n\r\n");
    EXPECT_EQ(writeExport("ECFaliqs.txt", {u8("Alíquotas"), "  "}), std::nullopt);
    EXPECT_EQ(WorkingDirectory::read("ECFaliqs.txt"), QByteArray("Al\xEDquotas\r\n  \r\n"));
}

TEST(ExportFile, AFailedWriteNamesTheFileAndLeavesAnEarlierExport) {
    WorkingDirectory dir;
    struct {
        const char* label;
        QString name;
    } const cases[] = {
        {"target is a folder", "folder"},
        {"folder does not exist", "missing/ECF_pags.txt"},
    };
    WorkingDirectory::blockWithDirectory("folder");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::optional<QString> error = writeExport(c.name, {"line"});
        // Reading an empty optional is undefined, so the test must end here if no error came back.
        ASSERT_TRUE(error.has_value());
        EXPECT_TRUE(error->startsWith("File I/O error.\n")) << error->toStdString();
        EXPECT_TRUE(error->contains(c.name)) << error->toStdString();
    }
    // The entry inside the folder must survive, which shows that the failed write did not clear
    // the target out of its way.
    EXPECT_TRUE(QFile::exists("folder/keep"));
}

TEST(ExportFile, AWriteCutShortKeepsTheEarlierExport) {
    WorkingDirectory dir;
    WorkingDirectory::write("ECF_cnfs.cmd", "earlier\r\n");
    // A full disk, as the process sees it: no file may grow past 64 bytes.
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that writeExport can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    // Only the soft limit goes down. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = 64;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // Twenty lines of 6 characters plus CR LF are 160 bytes, well past the 64 allowed.
    const std::optional<QString> error = writeExport("ECF_cnfs.cmd", QStringList(20, "a line"));
    // Limit and handler go back before the first check of the result, because a failing ASSERT
    // leaves the test at once and later tests in this process would inherit them.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->startsWith("File I/O error.\n")) << error->toStdString();
    EXPECT_TRUE(error->contains("ECF_cnfs.cmd"));
    EXPECT_EQ(WorkingDirectory::read("ECF_cnfs.cmd"), QByteArray("earlier\r\n"));
}
