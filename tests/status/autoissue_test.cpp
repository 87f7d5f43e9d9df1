/*
 * Drives the automatic issue of pending linked receipts against a scripted printer, first through
 * its plain functions, then through the whole dialog. The fixture queues the answers for 30
 * pending entries and 20 document types; a test then clicks the button and turns the event loop
 * until the OK button is enabled again. The dialog works in timer steps, so the intervals are 0 to
 * run straight through, or an hour to hold it at one step. Results are read from the printer's
 * recorded calls, the dialogs shown and the lines of the text box.
 */
#include "status/autoissue.h"
#include "status/linkedreceiptstatusdialog.h"
#include "tests/status/operator.h"
#include "tests/support/formfixture.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

using operatorInput::click;

namespace {

// Pads with zeros to at least the width, so digits(12, 17) is fifteen zeros and 12. A longer value
// is not cut and would shift the fields behind it.
QString digits(qint64 value, int width) {
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// Builds one pending entry as the printer answers it: flag, payment type, the amount twice as 17
// digits, comma and 2 digits, the COO, a two-digit field and six zeros. 1250 cents split into 12
// and 50. No separators stand between the fields, so payment must have two characters and coo six.
QByteArray vinc(char flag, const char* payment, qint64 cents, const char* coo) {
    return (QString(QChar::fromLatin1(flag)) + QString::fromLatin1(payment) +
            digits(cents / 100, 17) + u',' + digits(cents % 100, 2) + digits(cents / 100, 17) +
            u',' + digits(cents % 100, 2) + QString::fromLatin1(coo) + (flag == 'N' ? "00" : "01") +
            "000000")
        .toLatin1();
}

// The flag N is enough to make an entry not pending; the zeros behind it play no part.
const QByteArray Cleared = vinc('N', "00", 0, "000000");

// The fields have fixed widths and no separators, so title must not exceed 20 characters:
// leftJustified pads a shorter one but leaves a longer one whole. active and linked are S or N,
// and kind is the payment type of the link.
QByteArray doc(char active, const char* title, char linked, const char* kind) {
    return QByteArray(" ") + active + QByteArray(title).leftJustified(20, ' ') + "NNNN" + linked +
           kind + QByteArray(12, '0') + QByteArray(72, ' ');
}

// The non-fiscal document table as a printer fresh from the box has it, plus a second type
// linked to payment 02 and a free position that still carries a link.
QByteArray docEntry(int position) {
    // The case number is the position that the dialog hands to ecfInicCNFVinculado as two digits.
    // Payment 02 is met first at 3, so 7 must not be chosen. Payment 01 stands only on the
    // inactive position 6, so a pending entry paid that way finds no type.
    switch (position) {
    case 0:
        return doc('S', "SANGRIA", 'N', "00");
    case 1:
        return doc('S', "SUPRIMENTO", 'N', "00");
    case 2:
        return doc('S', "RECEBIMENTOS", 'N', "00");
    case 3:
        return doc('S', "COMPROVANTE CREDITO", 'S', "02");
    case 4:
        return doc('S', "COMPROVANTE DEBITO", 'S', "03");
    case 5:
        return doc('S', "VINCULADO AO CUPOM", 'S', "99");
    case 6:
        return doc('N', "", 'S', "01");
    case 7:
        return doc('S', "OUTRO CREDITO", 'S', "02");
    default:
        return doc('N', "", 'N', "00");
    }
}

// One dialog with its printer scripted for a single run: the document answers are queued here, the
// pending entries by the test through pendingTable before it starts the run.
struct AutoIssue : FormFixture<LinkedReceiptStatusDialog> {
    AutoIssue() {
        printer.alwaysAnswer("ecfStatusVincs", Cleared);
        for (int position = 0; position < 20; ++position)
            printer.willAnswer("ecfStatusDocsNFs", docEntry(position));
        // A zero timer fires as soon as the event loop is free, so a run takes no waiting time
        // between its steps.
        setIntervals(0);
    }
    // The pending table: the given entries, every other one cleared.
    void pendingTable(const std::map<int, QByteArray>& entries) {
        // Answers are matched to entries by their order alone, so the cleared entries between the
        // given ones must be queued too. A key outside 0 to 29 is not used.
        for (int entry = 0; entry < 30; ++entry)
            printer.willAnswer("ecfStatusVincs",
                               entries.count(entry) ? entries.at(entry) : Cleared);
    }
    // Setting the interval of a running QTimer restarts it with the new value; that is how a test
    // holds a run or lets it go on.
    void setIntervals(int milliseconds) {
        for (const char* name : {"readTimer", "searchTimer", "correlationTimer"})
            child<QTimer>(name)->setInterval(milliseconds);
    }
    QPushButton* button(const char* name) { return child<QPushButton>(name); }
    QProgressBar* gauge() { return child<QProgressBar>("searchProgress"); }
    // An enabled OK button marks the end of a run, whether it succeeded or failed.
    void finish() {
        ASSERT_TRUE(operatorInput::runUntil([this] { return button("okButton")->isEnabled(); }));
    }
    // OK must be disabled right after the click, or finish would take the state from before the
    // run for its end. The ASSERT in finish leaves only that function, hence the wrapper here and
    // around the calls of issue.
    void issue() {
        click(button("autoIssueButton"));
        EXPECT_FALSE(button("okButton")->isEnabled());
        ASSERT_NO_FATAL_FAILURE(finish());
    }
    // One string per text block. A QTextDocument has at least one block, so an empty box gives one
    // empty string, not an empty list.
    QStringList lines() {
        QStringList all;
        const QTextDocument* text = child<QTextEdit>("linkedReceiptsText")->document();
        for (QTextBlock b = text->begin(); b.isValid(); b = b.next())
            all << b.text();
        return all;
    }
    // The printer calls after the two tables were read.
    QStringList printing() {
        // The filter works on a copy, so printer.calls still holds the status calls for the other
        // checks.
        QStringList after = printer.calls;
        after.removeIf([](const QString& call) { return call.startsWith("ecfStatus"); });
        return after;
    }
    // Looks at the first piece of the first block with exactly this text. If no line matches, the
    // result is an invalid QColor, which differs from the real colours compared with it.
    QColor colour(const QString& line) {
        const QTextDocument* text = child<QTextEdit>("linkedReceiptsText")->document();
        for (QTextBlock b = text->begin(); b.isValid(); b = b.next())
            if (b.text() == line)
                return b.begin().fragment().charFormat().foreground().color();
        return {};
    }
};

// The pending table is read to its end before the first document type is asked for, 50 calls
// together.
QStringList statusCalls() {
    QStringList all;
    for (int i = 0; i < 30; ++i)
        all << QStringLiteral("ecfStatusVincs(%1)").arg(i);
    for (int i = 0; i < 20; ++i)
        all << QStringLiteral("ecfStatusDocsNFs(%1)").arg(i);
    return all;
}

// The five calls that print one receipt; the refusal test cuts lists of these at multiples of
// five. amount is the cents without leading zeros, and number counts the receipts of this run, not
// the entries of the table.
QStringList receipt(const char* coo, const char* position, const char* amount, int number) {
    return {"ecfImpCab(0)",
            QStringLiteral(R"(ecfInicCNFVinculado("%1","%2","%3"))").arg(coo, position, amount),
            QStringLiteral(R"(ecfImpLinha("Cupom (%1) emitido pelo CALVORA"))").arg(number),
            R"(ecfImpLinha("****   Desenvolvido por VELTRONA   ****"))",
            R"(ecfFimTransVinc("CALVORA","00"))"};
}

const QString Blanks23(23, u' ');
// The lines of a run that gets as far as printing. Tests interested only in what follows skip them
// with mid(Progress.size()); an error in the pending table leaves just the first four.
const QStringList Progress = {"Emissão automática de pendências",
                              Blanks23,
                              "Pesquisando por comprovantes pendentes...",
                              Blanks23,
                              "Concluído com sucesso! Aguarde o próximo passo...",
                              Blanks23,
                              "Correlacionando com tabela de comprovantes não fiscais...",
                              Blanks23,
                              "Concluído com sucesso! Aguarde o próximo passo...",
                              Blanks23,
                              "Emitindo os comprovantes pendentes...",
                              Blanks23};

} // namespace

// The amount is the first of the two, with the comma dropped: 17 and 2 digits make the 19 of
// 0000000000000001250. The second amount, 100,00, differs so that picking the wrong one would
// show.
TEST(AutoIssueLogic, APendingEntryKeepsItsCooAmountAndPaymentType) {
    const auto entry = autoissue::pending(vincstatus::decode(StatusText("S02"
                                                                        "00000000000000012,50"
                                                                        "00000000000000100,00"
                                                                        "000123"
                                                                        "01"
                                                                        "000000")));
    EXPECT_EQ(entry.coo, "000123");
    EXPECT_EQ(entry.amount, "0000000000000001250");
    EXPECT_EQ(entry.payment, "02");
    EXPECT_TRUE(entry.isPending());

    // A cleared entry gets N fillers although its text holds zeros, so it cannot be mistaken for a
    // receipt with COO 000000.
    const auto cleared = autoissue::pending(vincstatus::decode(StatusText(Cleared)));
    EXPECT_EQ(cleared.coo, "NNNNNN");
    EXPECT_EQ(cleared.amount, "NNNNNNNNNNNNNNN");
    EXPECT_EQ(cleared.payment, "NN");
    EXPECT_FALSE(cleared.isPending());
}

// A type needs both flags to offer its position. The free one is linked to 01 and fails on the
// active flag alone, SANGRIA is active and fails on the link; both give NN twice. The numeric
// position becomes a two-digit text, 3 giving 03.
TEST(AutoIssueLogic, OnlyActiveLinkedTypesOfferTheirPosition) {
    struct Case {
        const char* name;
        int position;
        QByteArray text;
        const char* documentPosition;
        const char* payment;
    } const cases[] = {
        {"linked to a payment type", 3, doc('S', "CREDITO", 'S', "02"), "03", "02"},
        {"linked to the receipt", 15, doc('S', "CUPOM", 'S', "99"), "15", "99"},
        {"not linked", 0, doc('S', "SANGRIA", 'N', "00"), "NN", "NN"},
        {"free", 6, doc('N', "", 'S', "01"), "NN", "NN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto link = autoissue::docLink(c.position, nfstatus::decode(StatusText(c.text)));
        EXPECT_EQ(link.position, c.documentPosition);
        EXPECT_EQ(link.payment, c.payment);
    }
    // The answer is the position stored in the link, not its index: 03 stands at index 1 here. The
    // NN entry has to stay harmless in the search.
    const std::vector<autoissue::DocLink> links = {
        {"NN", "NN"}, {"03", "02"}, {"04", "03"}, {"07", "02"}};
    EXPECT_EQ(autoissue::documentPosition("02", links), "03"); // the first in table order
    EXPECT_EQ(autoissue::documentPosition("03", links), "04");
    EXPECT_EQ(autoissue::documentPosition("01", links), std::nullopt);
    EXPECT_EQ(autoissue::documentPosition("2", links), std::nullopt); // compared as texts
}

TEST(AutoIssueLogic, TheClosingLinesTellWhatWasIssued) {
    // An outcome holds the receipts issued, the pending entries left without a type, and whether
    // an error ended the run. {2, 1, false} reports both counts; {0, 0, false} and {0, 3, false}
    // both issued nothing but give different causes. After an error the second count is not told,
    // as {0, 1, true} shows.
    struct Case {
        autoissue::Outcome outcome;
        QStringList lines;
    } const cases[] = {
        {{0, 0, false},
         {"Não foi emitido nenhum comprovante pendente.",
          "CAUSA: Nada foram encontrados comprovantes vinculados pendentes"}},
        {{2, 0, false},
         {"Operação concluída.", "Foram emitidos 2 comprovantes",
          "Todas as pendências foram eliminadas com sucesso"}},
        {{2, 1, false},
         {"Operação concluída.", "Foram emitidos 2 comprovantes",
          "Ficaram 1 pendências sem comprovante não fiscal vinculado"}},
        {{0, 3, false},
         {"Não foi emitido nenhum comprovante pendente.",
          "CAUSA: Nenhum comprovante não fiscal está vinculado às formas de pagamento das "
          "pendências"}},
        {{3, 0, true},
         {"Emissão interrompida por erro.", "Foram emitidos 3 comprovantes antes do erro"}},
        {{0, 1, true},
         {"Emissão interrompida por erro.", "Nenhum comprovante foi emitido antes do erro."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.join(" / ").toStdString());
        EXPECT_EQ(autoissue::closingLines(c.outcome), c.lines);
    }
}

TEST(AutoIssue, IssuesEveryPendingReceiptOnItsLinkedType) {
    AutoIssue f;
    f.pendingTable({
        {2, vinc('S', "02", 1250, "000101")}, // 17 digits ending in 12, then 50
        {7, vinc('S', "03", 990, "000102")},
        {9, vinc('S', "01", 700, "000104")},   // no type is linked to payment 01
        {15, vinc('S', "99", 5000, "000103")}, // linked to the whole receipt
        {20, vinc('N', "02", 300, "000099")},  // issued before
    });
    f.printer.willReturn("ecfImpCab", 0);
    f.printer.willReturn("ecfImpCab", 68); // the header was printed already: go on
    f.open();
    ASSERT_NO_FATAL_FAILURE(f.issue());

    EXPECT_EQ(f.printer.calls.mid(0, 50), statusCalls());
    // Receipts are numbered as they are issued: entry 15 becomes number 3, because entry 9 found
    // no type and entry 20 is not pending. The result 68 for the second header does not stop that
    // receipt.
    EXPECT_EQ(f.printing(), receipt("000101", "03", "1250", 1) + receipt("000102", "04", "990", 2) +
                                receipt("000103", "05", "5000", 3));
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
    const QString skipped = "Pendência 9 (COO 000104) não emitida: nenhum comprovante não fiscal "
                            "vinculado à forma de pagamento 01";
    EXPECT_EQ(f.lines(), Progress + QStringList({skipped, "Operação concluída.",
                                                 "Foram emitidos 3 comprovantes",
                                                 "Ficaram 1 pendências sem comprovante não fiscal "
                                                 "vinculado"}));
    EXPECT_EQ(f.colour("Operação concluída."), QColor(Qt::red));
    EXPECT_EQ(f.colour("Pesquisando por comprovantes pendentes..."), QColor(Qt::black));
    // The gauge counts 10 for each of the 30 pending entries.
    EXPECT_EQ(f.gauge()->maximum(), 300);
    EXPECT_EQ(f.gauge()->value(), 300);
    for (const char* name : {"okButton", "statusButton", "saveButton", "autoIssueButton"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(f.button(name)->isEnabled());
    }
}

TEST(AutoIssue, AllIssuedClosesWithSuccess) {
    AutoIssue f;
    // Entry 29 is the last one read, and 1 cent is the smallest amount: eighteen zeros and a 1
    // must shrink to "1".
    f.pendingTable({{2, vinc('S', "02", 1250, "000101")}, {29, vinc('S', "03", 1, "000102")}});
    f.open();
    ASSERT_NO_FATAL_FAILURE(f.issue());
    EXPECT_EQ(f.printing(), receipt("000101", "03", "1250", 1) + receipt("000102", "04", "1", 2));
    EXPECT_EQ(f.lines().mid(Progress.size()),
              QStringList({"Operação concluída.", "Foram emitidos 2 comprovantes",
                           "Todas as pendências foram eliminadas com sucesso"}));
}

TEST(AutoIssue, NothingPendingPrintsNothing) {
    AutoIssue f;
    f.pendingTable({});
    f.open();
    ASSERT_NO_FATAL_FAILURE(f.issue());
    // The document table is read even when no entry is pending.
    EXPECT_EQ(f.printer.calls, statusCalls());
    EXPECT_EQ(f.lines().mid(Progress.size()),
              QStringList({"Não foi emitido nenhum comprovante pendente.",
                           "CAUSA: Nada foram encontrados comprovantes vinculados pendentes"}));
}

TEST(AutoIssue, ARefusalEndsTheRunAndTheClosingLinesSaySo) {
    // Results are queued per function, so the place of the refusal depends on how often a receipt
    // calls it. ecfImpLinha runs twice per receipt: {0, 0, 0, 67} refuses the fourth call, the
    // second line of the second receipt. callsOfRefusedReceipt includes the refused call itself,
    // from 1 for the header to 5 for the closing.
    struct Case {
        const char* name;
        const char* function;
        std::vector<int32_t> results; // the refusal comes last
        int receiptsBefore;           // the receipt refused is the next one
        int callsOfRefusedReceipt;
        const char* message;
        QString counted;
    } const cases[] = {
        {"header at the second",
         "ecfImpCab",
         {0, 81},
         1,
         1,
         "(ecfImpCab) Ocorreu o erro: 81",
         "Foram emitidos 1 comprovantes antes do erro"},
        {"opening at the fourth",
         "ecfInicCNFVinculado",
         {0, 0, 0, 154},
         3,
         2,
         "(ecfInicCNFVinculado) Ocorreu o erro: 154",
         "Foram emitidos 3 comprovantes antes do erro"},
        {"first line at the first",
         "ecfImpLinha",
         {103},
         0,
         3,
         "(ecfImpLinha) Ocorreu o erro: 103",
         "Nenhum comprovante foi emitido antes do erro."},
        {"second line at the second",
         "ecfImpLinha",
         {0, 0, 0, 67},
         1,
         4,
         "(ecfImpLinha) Ocorreu o erro: 67",
         "Foram emitidos 1 comprovantes antes do erro"},
        {"closing at the third",
         "ecfFimTransVinc",
         {0, 0, 4},
         2,
         5,
         "(ecfFimTransVinc) Ocorreu o erro: 4",
         "Foram emitidos 2 comprovantes antes do erro"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutoIssue f;
        // With five pending and the latest refusal at the fourth receipt, there is something left
        // in every case that a run going on would print.
        f.pendingTable({{1, vinc('S', "02", 100, "000011")},
                        {4, vinc('S', "02", 200, "000012")},
                        {6, vinc('S', "03", 300, "000013")},
                        {11, vinc('S', "02", 400, "000014")},
                        {25, vinc('S', "02", 500, "000015")}});
        for (int32_t result : c.results)
            f.printer.willReturn(c.function, result);
        f.open();
        ASSERT_NO_FATAL_FAILURE(f.issue());

        const QStringList all =
            receipt("000011", "03", "100", 1) + receipt("000012", "03", "200", 2) +
            receipt("000013", "04", "300", 3) + receipt("000014", "03", "400", 4);
        // For the opening refused at the fourth receipt this is 5 * 3 + 2 = 17 calls. The refused
        // call is the last one, with no second try after it.
        EXPECT_EQ(f.printing(), all.mid(0, 5 * c.receiptsBefore + c.callsOfRefusedReceipt));
        EXPECT_EQ(f.dialogs.take(), QStringList({QStringLiteral("message: ") + c.message}));
        EXPECT_EQ(f.lines().mid(Progress.size()),
                  QStringList({"Emissão interrompida por erro.", c.counted}));
        EXPECT_TRUE(f.button("autoIssueButton")->isEnabled());
    }
}

TEST(AutoIssue, AnAmountBeyondTheIntegerRangeIsAConversionError) {
    AutoIssue f;
    f.pendingTable({{0, vinc('S', "02", 100, "000011")},
                    {1, vinc('S', "02", 3000000000, "000012")},
                    {2, vinc('S', "02", 300, "000013")}});
    f.open();
    ASSERT_NO_FATAL_FAILURE(f.issue());
    // The amount is converted only after the header call, so the second receipt leaves ecfImpCab
    // behind but no opening. The third entry, though valid, is not tried.
    EXPECT_EQ(f.printing(), receipt("000011", "03", "100", 1) + QStringList({"ecfImpCab(0)"}));
    EXPECT_EQ(
        f.dialogs.take(),
        QStringList({"conversionError: '0000000003000000000' não é um valor inteiro válido."}));
    EXPECT_EQ(f.lines().mid(Progress.size()),
              QStringList({"Emissão interrompida por erro.",
                           "Foram emitidos 1 comprovantes antes do erro"}));
}

TEST(AutoIssue, AnErrorAnswerWhileReadingEndsTheRunBeforeAnythingIsPrinted) {
    struct Case {
        const char* name;
        int vincsBefore; // entries answered before an error, or 30
        int docsBefore;  // document entries answered before an error
        QByteArray error;
        // An error in the pending table is added below the progress lines; one in the document
        // table leaves only its own text in the box. Number 004 also brings the list of causes,
        // 143 does not.
        QStringList lines;
    } const cases[] = {
        {"last pending entry", 29, 0, "Erro: 143",
         Progress.mid(0, 4) + QStringList({"Ocorreu o erro de número 143"})},
        {"first document", 30, 0, "Erro: 143", {"Ocorreu o erro de número 143"}},
        {"communication failure in the documents", 30, 5, "Erro: 004",
         QStringList({"Ocorreu o erro de número 004", QString(9, u' '), "CAUSAS:", QString(9, u' '),
                      "        - Impressora fora de linha ou desligada.",
                      "        - Verifique se o cabo está conectado.",
                      "        - Verifique se a porta serial em uso está correta."})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AutoIssue f;
        // Assigning through the reference clears the fixture's printer in place, so it stays the
        // same object.
        FakePrinter& p = f.printer;
        // Replaces the document answers queued by the fixture.
        p = FakePrinter();
        // Each entry is pending, so a run that went on past the error would have receipts to
        // print.
        p.alwaysAnswer("ecfStatusVincs", vinc('S', "02", 100, "000011"));
        for (int entry = 0; entry < std::min(c.vincsBefore, 30); ++entry)
            p.willAnswer("ecfStatusVincs", vinc('S', "02", 100, "000011"));
        if (c.vincsBefore < 30)
            p.willAnswer("ecfStatusVincs", c.error);
        for (int position = 0; position < c.docsBefore; ++position)
            p.willAnswer("ecfStatusDocsNFs", docEntry(position));
        p.willAnswer("ecfStatusDocsNFs", c.error);
        f.open();
        ASSERT_NO_FATAL_FAILURE(f.issue());
        EXPECT_TRUE(f.printing().isEmpty());
        // The call answered with the error counts too: the cases give 30, 30 + 1 = 31 and 30 + 6 =
        // 36 calls.
        const int docCalls = c.vincsBefore < 30 ? 0 : c.docsBefore + 1;
        EXPECT_EQ(p.calls.size(), std::min(c.vincsBefore + 1, 30) + docCalls);
        EXPECT_EQ(f.dialogs.take(),
                  QStringList({"message: Ocorreu o erro de número " + c.error.mid(6, 3)}));
        EXPECT_EQ(f.lines(), c.lines);
        // A timer still active would carry on a run that has already ended.
        for (const char* name : {"readTimer", "searchTimer", "correlationTimer"}) {
            SCOPED_TRACE(name);
            EXPECT_FALSE(f.child<QTimer>(name)->isActive());
        }
    }
}

TEST(AutoIssue, ComingBackDuringTheRunNeitherRestartsItNorRepeatsLines) {
    AutoIssue f;
    f.pendingTable({{2, vinc('S', "02", 1250, "000101")}});
    f.open();
    // The search waits after its first entry; the test comes back to the dialog meanwhile.
    f.setIntervals(3600 * 1000);
    click(f.button("autoIssueButton"));
    ASSERT_TRUE(f.child<QTimer>("searchTimer")->isActive());
    f.open();
    // Still one entry's worth: coming back has not read another.
    EXPECT_EQ(f.gauge()->value(), 10);
    // The search runs out, the correlation reads a few documents and waits; the test comes
    // back again.
    QTimer* correlation = f.child<QTimer>("correlationTimer");
    // Set before the search is let go, because the correlation starts by itself when the search
    // runs out. Steps of 50 ms leave time to stop it between two documents.
    correlation->setInterval(50);
    f.child<QTimer>("searchTimer")->setInterval(0);
    ASSERT_TRUE(operatorInput::runUntil(
        [&] { return f.printer.calls.filter("ecfStatusDocsNFs").size() >= 2; }));
    correlation->setInterval(3600 * 1000);
    f.open();
    f.setIntervals(0);
    ASSERT_NO_FATAL_FAILURE(f.finish());

    // A restart would show here as repeated status calls, and below as progress lines written
    // twice.
    EXPECT_EQ(f.printer.calls.mid(0, 50), statusCalls());
    EXPECT_EQ(f.printing(), receipt("000101", "03", "1250", 1));
    EXPECT_EQ(f.lines(),
              Progress + QStringList({"Operação concluída.", "Foram emitidos 1 comprovantes",
                                      "Todas as pendências foram eliminadas com "
                                      "sucesso"}));
}

TEST(AutoIssue, AnErrorNumberThatIsNoNumberIsAConversionErrorInTheCorrelation) {
    AutoIssue f;
    f.printer = FakePrinter();
    f.printer.alwaysAnswer("ecfStatusVincs", vinc('S', "02", 100, "000011"));
    f.printer.willAnswer("ecfStatusDocsNFs", "Erro: 0x4");
    f.open();
    ASSERT_NO_FATAL_FAILURE(f.issue());
    EXPECT_TRUE(f.printing().isEmpty());
    // The number is shown as text first and converted afterwards, so both dialogs appear, in this
    // order, and the box keeps the first message only.
    EXPECT_EQ(f.dialogs.take(),
              QStringList({"message: Ocorreu o erro de número 0x4",
                           "conversionError: '0x4' não é um valor inteiro válido."}));
    EXPECT_EQ(f.lines(), QStringList({"Ocorreu o erro de número 0x4"}));
    for (const char* name : {"okButton", "statusButton", "saveButton", "autoIssueButton"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(f.button(name)->isEnabled());
    }
}
