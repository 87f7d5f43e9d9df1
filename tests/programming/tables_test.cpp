/*
 * Tests the three dialogs that read and program a whole table of positions at once. The refresh
 * button asks the fake printer about one position after another and writes the answers into the
 * grid; the send button goes down the grid, skips rows that hold nothing to send and makes one
 * call per remaining row, moving a progress bar as it goes. Row 0 holds the headings, so position
 * p is always found in row p + 1. Printer answers are queued in position order, and the progress
 * bar has to be watched before the click that moves it.
 */
#include "programming/allnonfiscaldocumentsdialog.h"
#include "programming/allpaymenttypesdialog.h"
#include "programming/alltaxratesdialog.h"
#include "tests/programming/operator.h"
#include "tests/support/formfixture.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

using namespace operatorHands;

namespace {

template <class F> void click(FormFixture<F>& f, const char* button) {
    QTest::mouseClick(f.template child<QPushButton>(button), Qt::LeftButton);
}

// The table the operator edits in each dialog.
const char* tableName(const AllTaxRatesDialog*) {
    return "ratesTable";
}
const char* tableName(const AllPaymentTypesDialog*) {
    return "paymentTypesTable";
}
const char* tableName(const AllNonFiscalDocumentsDialog*) {
    return "documentTypesTable";
}

// The form's type picks the matching tableName at compile time; the pointer is passed for its type
// alone. A dialog without such an overload does not compile here.
template <class F> QTableWidget* grid(FormFixture<F>& f) {
    return f.template child<QTableWidget>(tableName(&f.form));
}

// A cell without an item gives a null string, which compares equal to "". A test that expects ""
// therefore accepts both a missing item and an empty one.
QString cell(QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

// Every step of the progress bar as "value/maximum".
template <class F> QStringList* watchProgress(FormFixture<F>& f) {
    // The list lives on the heap because it must outlast this function and is shared by two
    // connections. It belongs to the progress bar: the caller must not delete it, nor use it once
    // the fixture is gone.
    auto* steps = new QStringList;
    auto* bar = f.template child<QProgressBar>("sendingProgress");
    // The maximum is read at each step, so an entry also tells how many rows the dialog meant to
    // send at that moment.
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [steps, bar](int value) {
        *steps << QStringLiteral("%1/%2").arg(value).arg(bar->maximum());
    });
    // Ties the list's life to the bar, which announces its own destruction.
    QObject::connect(bar, &QObject::destroyed, [steps] { delete steps; });
    return steps;
}

// Gives one entry more than there are rows: progress(3) is 0/3, 1/3, 2/3, 3/3. A comparison with
// it demands a start at zero, no skipped step and a full bar at the end.
QStringList progress(int rows) {
    QStringList steps;
    for (int i = 0; i <= rows; ++i)
        steps << QStringLiteral("%1/%2").arg(i).arg(rows);
    return steps;
}

// Builds a 37-character answer: a 1, the nature, five characters of percentage and thirty zeros.
// The percentage must have exactly five characters, as in 05,00, to keep that length.
QByteArray rate(char nature, const char* percent) {
    return QByteArray("1") + nature + percent + QByteArray(16, '0') + QByteArray(14, '0');
}
// The same 37 characters for a position not in use: 0 in front, a blank nature and a percentage
// with nothing but its comma. The grid shows it as a dash in both cells.
const QByteArray FreeRate = QByteArray("0 ") + "  ,  " + QByteArray(30, '0');

// Pads the name to twenty characters after the three in front: Dinheiro has eight, so twelve
// blanks follow. A longer name would push the amount out of its place.
QByteArray payType(const char* name) {
    QByteArray text = QByteArray(" SN") + name;
    return text + QByteArray(23 - text.size(), ' ') + " 00000000000000000,00";
}
// Differs from a position in use by the N in second place and the blank name; the grid shows a
// dash for it.
const QByteArray UnusedPayType = " NN" + QByteArray(20, ' ') + " 00000000000000000,00";

// The name again fills twenty characters, here after two in front. The flags must be seven
// characters, five letters and the two digits of the link, as in NNSNN00.
QByteArray docType(const char* name, const char* flags) {
    QByteArray text = QByteArray(" S") + name;
    return text + QByteArray(22 - text.size(), ' ') + flags + "000000000000";
}
const QByteArray UnusedDocType = " N" + QByteArray(20, ' ') + "NNNNN00000000000000";

const QString Finished = QString::fromUtf8("message: Processo terminado.");

} // namespace

TEST(TaxRateTable, ActivationWritesTheFixedCellsAndKeepsTheValues) {
    FormFixture<AllTaxRatesDialog> f;
    EXPECT_EQ(f.form.objectName(), "allTaxRatesDialog");
    f.open();
    QTableWidget* rates = grid(f);
    // One row of headings and sixteen positions, 0 to 15. The headings are ordinary cells of the
    // grid, which is why the tests read them like any other.
    ASSERT_EQ(rates->rowCount(), 17);
    ASSERT_EQ(rates->columnCount(), 3);
    EXPECT_EQ(cell(rates, 0, 0), "");
    EXPECT_EQ(cell(rates, 0, 1), QString::fromUtf8("Alíquota"));
    EXPECT_EQ(cell(rates, 0, 2), QString::fromUtf8("ICMS/Serviço"));
    EXPECT_EQ(cell(rates, 1, 0), QString::fromUtf8("Posição 0"));
    EXPECT_EQ(cell(rates, 16, 0), QString::fromUtf8("Posição 15"));
    auto* example = f.child<QTableWidget>("exampleTable");
    EXPECT_EQ(cell(example, 0, 0) + cell(example, 0, 1) + cell(example, 0, 2),
              QString::fromUtf8("Posição 005,00S"));
    EXPECT_EQ(cell(example, 1, 1) + cell(example, 1, 2), "17,00T");
    EXPECT_FALSE(f.child<QProgressBar>("sendingProgress")->isVisible());
    // The position names cannot be edited, so the operator cannot change which row stands for
    // which position.
    EXPECT_FALSE(rates->item(1, 0)->flags() & Qt::ItemIsEditable);

    ASSERT_NO_FATAL_FAILURE(typeInCell(rates, 4, 1, "12,00"));
    // A second activation writes the fixed cells again but must leave the typed rate alone, and
    // neither opening asks the printer for anything.
    f.open();
    EXPECT_EQ(cell(rates, 4, 1), "12,00");
    EXPECT_TRUE(f.printer.calls.isEmpty());
}

TEST(TaxRateTable, RefreshFillsEveryRowAndReportsEachFailingPosition) {
    FormFixture<AllTaxRatesDialog> f;
    f.open();
    // Row 4 is position 3, whose answer below is an error. The typed values show whether a failed
    // reading leaves the row as it was.
    ASSERT_NO_FATAL_FAILURE(typeInCell(grid(f), 4, 1, "12,00"));
    ASSERT_NO_FATAL_FAILURE(typeInCell(grid(f), 4, 2, "T"));
    // One answer per position, in order; a missing one would shift those after it to the wrong
    // rows. Positions 3 and 9 fail, with different numbers.
    for (int p = 0; p < 16; ++p)
        f.printer.willAnswer("ecfStatusAliquotas", p == 0   ? rate('T', "17,00")
                                                   : p == 4 ? rate('S', "05,00")
                                                   : p == 3 ? QByteArray("Erro: 004")
                                                   : p == 9 ? QByteArray("Erro: 106")
                                                            : FreeRate);
    click(f, "refreshButton");
    // All sixteen are asked: here an error is reported and the reading goes on, while the other
    // two tables stop at the first one.
    EXPECT_EQ(f.printer.calls.size(), 16);
    EXPECT_EQ(f.printer.calls.last(), "ecfStatusAliquotas(15)");
    // The number is read out of the answer, so "Erro: 004" is reported as 4.
    EXPECT_EQ(f.dialogs.take(), QStringList({"errorReport: 4", "errorReport: 106"}));
    EXPECT_EQ(cell(grid(f), 1, 1) + cell(grid(f), 1, 2), "17,00T");
    EXPECT_EQ(cell(grid(f), 2, 1) + cell(grid(f), 2, 2), "--");
    EXPECT_EQ(cell(grid(f), 4, 1) + cell(grid(f), 4, 2), "12,00T"); // its position failed
    EXPECT_EQ(cell(grid(f), 5, 1) + cell(grid(f), 5, 2), "05,00S");
    EXPECT_EQ(cell(grid(f), 16, 1), "-");
    // The buttons must be usable again after a refresh, even one in which positions failed.
    for (const char* button : {"sendButton", "refreshButton", "closeButton"})
        EXPECT_TRUE(f.child<QPushButton>(button)->isEnabled()) << button;
}

TEST(TaxRateTable, SendsTheFilledRowsInOrderWithTheBarEndingFull) {
    FormFixture<AllTaxRatesDialog> f;
    f.open();
    QStringList* steps = watchProgress(f);
    // Rows 5 and 6 are passed over for their value, a dash or nothing, before their bad nature
    // matters. A rate of zero, as 00,00 or 0, goes out as four blanks, while the dialog for a
    // single rate sends "0".
    const struct {
        int row;
        const char* value;
        const char* nature;
    } typed[] = {
        {1, "17,30", "T"}, {3, "00,00", "S"}, {5, "-", "x"},    {6, "", "t"},
        {8, "05,00", "S"}, {9, "0", "T"},     {16, "1,5", "S"},
    };
    for (const auto& t : typed) {
        ASSERT_NO_FATAL_FAILURE(typeInCell(grid(f), t.row, 1, t.value));
        ASSERT_NO_FATAL_FAILURE(typeInCell(grid(f), t.row, 2, t.nature));
    }
    click(f, "sendButton");
    EXPECT_EQ(f.printer.calls,
              QStringList(
                  {R"(ecfCargaAliqSelect("0","T","1730"))", R"(ecfCargaAliqSelect("2","S","    "))",
                   R"(ecfCargaAliqSelect("7","S","500"))", R"(ecfCargaAliqSelect("8","T","    "))",
                   R"(ecfCargaAliqSelect("15","S","150"))"}));
    // Seven rows were typed but the maximum is five: the rows passed over are not counted, so the
    // bar can end full.
    EXPECT_EQ(*steps, progress(5));
    EXPECT_EQ(f.dialogs.take(), QStringList({Finished}));
    EXPECT_FALSE(f.child<QProgressBar>("sendingProgress")->isVisible());
}

TEST(TaxRateTable, SixteenRowsReadBackAreSentAgainAndFillTheBar) {
    FormFixture<AllTaxRatesDialog> f;
    f.open();
    // One standing answer serves every position, where willAnswer would need sixteen. What is read
    // must be fit to be sent again without editing.
    f.printer.alwaysAnswer("ecfStatusAliquotas", rate('T', "18,00"));
    click(f, "refreshButton");
    // Drops the sixteen readings, so that the count and the index below refer to the sending
    // alone.
    f.printer.calls.clear();
    QStringList* steps = watchProgress(f);
    click(f, "sendButton");
    ASSERT_EQ(f.printer.calls.size(), 16);
    EXPECT_EQ(f.printer.calls[15], R"(ecfCargaAliqSelect("15","T","1800"))");
    EXPECT_EQ(*steps, progress(16));
}

TEST(TaxRateTable, ABadRowStopsTheSendingAfterTheRowsAbove) {
    const QString nature = QString::fromUtf8(
        "message: Você precisa especificar a natureza das alíquotas (ICMS ou Serviço), mesmo "
        "daquelas que você queira remover.");
    const QString range = QString::fromUtf8(
        "message: A impressora não suporta alíquotas que não estejam entre 0% e 99,99%");
    const auto notANumber = [](const char* text) {
        return QString::fromUtf8("conversionError: '%1' não é um valor inteiro válido.")
            .arg(QString::fromUtf8(text));
    };
    // The bad row is row 3, with two good rows above and one below. Cells have no limit of five
    // characters, so the twenty nines arrive whole and fail as a number, not as a rate out of
    // range.
    const struct {
        const char* value;
        const char* nature;
        int printerAnswer; // for the bad row, when it gets sent
        // A missing nature or a rate out of range still ends with the finished message; a
        // conversion error breaks off without it.
        QStringList boxes;
        // Two means that the sending stopped before the bad row. Three has two causes: the empty
        // row was skipped and the row below sent, or the bad row itself was sent and refused.
        int sent;
    } cases[] = {
        {"17,00", "t", 0, {nature, Finished}, 2},
        {"abc", "T", 0, {notANumber("abc")}, 2},
        {"5,125", "T", 0, {notANumber("5,125")}, 2},
        {"99999999999999999999", "T", 0, {notANumber("99999999999999999999")}, 2},
        {"-1", "T", 0, {range, Finished}, 2},
        {"100,00", "S", 0, {range, Finished}, 2},
        {"", "t", 0, {Finished}, 3}, // skipped: the row below is sent
        {"17,00", "T", 142, {"errorReport: 142", Finished}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " / " + c.nature);
        FormFixture<AllTaxRatesDialog> f;
        f.open();
        QStringList* steps = watchProgress(f);
        ASSERT_NO_FATAL_FAILURE(typeInCell(grid(f), 1, 1, "17,00"));
        ASSERT_NO_FATAL_FAILURE(typeInCell(grid(f), 1, 2, "T"));
        ASSERT_NO_FATAL_FAILURE(typeInCell(grid(f), 2, 1, "12,00"));
        ASSERT_NO_FATAL_FAILURE(typeInCell(grid(f), 2, 2, "T"));
        ASSERT_NO_FATAL_FAILURE(typeInCell(grid(f), 3, 1, QString::fromUtf8(c.value)));
        ASSERT_NO_FATAL_FAILURE(typeInCell(grid(f), 3, 2, QString::fromUtf8(c.nature)));
        ASSERT_NO_FATAL_FAILURE(typeInCell(grid(f), 4, 1, "07,00"));
        ASSERT_NO_FATAL_FAILURE(typeInCell(grid(f), 4, 2, "T"));
        // The first two results let the rows above succeed, so that the refusal falls on row 3.
        if (c.printerAnswer) {
            f.printer.willReturn("ecfCargaAliqSelect", 0);
            f.printer.willReturn("ecfCargaAliqSelect", 0);
            f.printer.willReturn("ecfCargaAliqSelect", c.printerAnswer);
        }
        click(f, "sendButton");
        EXPECT_EQ(f.printer.calls.size(), c.sent);
        // Reading with value gives an empty string if nothing was sent, so the check fails without
        // ending the program.
        EXPECT_EQ(f.printer.calls.value(0), R"(ecfCargaAliqSelect("0","T","1700"))");
        EXPECT_EQ(f.dialogs.take(), c.boxes);
        EXPECT_EQ(steps->last().section(u'/', 0, 0).toInt(), c.sent); // the bar tells how far
        EXPECT_FALSE(f.child<QProgressBar>("sendingProgress")->isVisible());
    }
}

TEST(PaymentTypeTable, RefreshStopsAtAnErrorAndSendingGivesTheTextsBack) {
    FormFixture<AllPaymentTypesDialog> f;
    EXPECT_EQ(f.form.objectName(), "allPaymentTypesDialog");
    f.open();
    EXPECT_EQ(cell(grid(f), 0, 1), QString::fromUtf8("Descrição"));
    EXPECT_EQ(cell(grid(f), 20, 0), QString::fromUtf8("Posição 19"));
    ASSERT_NO_FATAL_FAILURE(typeInCell(grid(f), 9, 1, "Vale"));
    // Positions 0 to 6 get proper answers and the next one an error, which makes eight calls in
    // all before the refresh stops.
    for (int p = 0; p < 7; ++p)
        f.printer.willAnswer("ecfStatusPayTypes", p == 0   ? payType("Dinheiro")
                                                  : p == 5 ? payType("Cheque")
                                                           : UnusedPayType);
    f.printer.willAnswer("ecfStatusPayTypes", "Erro: 143");
    click(f, "refreshButton");
    EXPECT_EQ(f.printer.calls.size(), 8);
    EXPECT_EQ(f.dialogs.take(), QStringList({"errorReport: 143"}));
    // The cell keeps the blanks that fill the name up to twenty characters, and the sending below
    // returns them to the printer unchanged.
    EXPECT_EQ(cell(grid(f), 1, 1), "Dinheiro            ");
    EXPECT_EQ(cell(grid(f), 2, 1), "-");
    EXPECT_EQ(cell(grid(f), 6, 1), "Cheque              ");
    EXPECT_EQ(cell(grid(f), 9, 1), "Vale"); // after the error: unchanged
    for (const char* button : {"sendButton", "refreshButton", "closeButton"})
        EXPECT_TRUE(f.child<QPushButton>(button)->isEnabled()) << button;

    f.printer.calls.clear();
    QStringList* steps = watchProgress(f);
    click(f, "sendButton");
    // The positions read as unused hold a dash and are not sent. The typed row 9 goes out as
    // position 8. Positions have no leading zero here, unlike the dialog for a single payment
    // type.
    EXPECT_EQ(f.printer.calls, QStringList({R"(ecfPayPatterns("0","Dinheiro            "))",
                                            R"(ecfPayPatterns("5","Cheque              "))",
                                            R"(ecfPayPatterns("8","Vale"))"}));
    EXPECT_EQ(*steps, progress(3));
    EXPECT_EQ(f.dialogs.take(), QStringList({Finished}));
}

TEST(PaymentTypeTable, ARefusalEndsTheSending) {
    FormFixture<AllPaymentTypesDialog> f;
    f.open();
    // These rows are positions 1, 3 and 19. The second is refused, so the third must not reach the
    // printer, yet the finished message still follows the report.
    for (int row : {2, 4, 20})
        ASSERT_NO_FATAL_FAILURE(typeInCell(grid(f), row, 1, QStringLiteral("Tipo %1").arg(row)));
    f.printer.willReturn("ecfPayPatterns", 0);
    f.printer.willReturn("ecfPayPatterns", 110);
    click(f, "sendButton");
    EXPECT_EQ(f.printer.calls,
              QStringList({R"(ecfPayPatterns("1","Tipo 2"))", R"(ecfPayPatterns("3","Tipo 4"))"}));
    EXPECT_EQ(f.dialogs.take(), QStringList({"errorReport: 110", Finished}));
    EXPECT_FALSE(f.child<QProgressBar>("sendingProgress")->isVisible());
}

TEST(NonFiscalTypeTable, TheSampleTableIsSentWhole) {
    FormFixture<AllNonFiscalDocumentsDialog> f;
    EXPECT_EQ(f.form.objectName(), "allNonFiscalDocumentsDialog");
    f.open();
    QTableWidget* types = grid(f);
    ASSERT_EQ(types->columnCount(), 8);
    QStringList headers;
    // Starts at 1 because column 0 holds the position names.
    for (int column = 1; column < 8; ++column)
        headers << cell(types, 0, column);
    EXPECT_EQ(headers,
              QStringList({QString::fromUtf8("Descrição"), "D", "A", "C", "P", "V", "Vn"}));
    EXPECT_EQ(cell(types, 20, 1), "COMPROVANTE 19");
    QStringList* steps = watchProgress(f);
    // The table comes filled with samples, so it can be sent without typing. All twenty rows go
    // out, and each is a cancellable document without a link.
    click(f, "sendButton");
    ASSERT_EQ(f.printer.calls.size(), 20);
    EXPECT_EQ(f.printer.calls[0], R"(ecfProgNFComprov("0","SANGRIA","N","N","S","N","N","00"))");
    EXPECT_EQ(f.printer.calls[1],
              R"(ecfProgNFComprov("1","RECEBIMENTOS DIVERSOS","N","N","S","N","N","00"))");
    EXPECT_EQ(f.printer.calls[2],
              R"(ecfProgNFComprov("2","CONTA DE LUZ","N","N","S","N","N","00"))");
    EXPECT_EQ(f.printer.calls[19],
              R"(ecfProgNFComprov("19","COMPROVANTE 19","N","N","S","N","N","00"))");
    EXPECT_EQ(*steps, progress(20));
    EXPECT_EQ(f.dialogs.take(), QStringList({Finished}));
}

TEST(NonFiscalTypeTable, ABadCellStopsTheSendingWithItsMessage) {
    const auto wrong = [](const char* name) {
        return QString::fromUtf8("message: O parâmetro de %1 está incorreto.")
            .arg(QString::fromUtf8(name));
    };
    // The cell spoiled is in row 4, position 3, so the three rows above are sent first. The
    // permission columns refuse a small s or n, another letter and an empty cell. The kind of link
    // must be a whole number, not negative, or empty.
    const struct {
        int column;
        const char* typed;
        // A bad cell brings its own message and nothing after it; the finished message is expected
        // just where the whole table went out.
        QStringList boxes;
        int sent;
    } cases[] = {
        {3, "s", {wrong("ACRÉSCIMO")}, 3},
        {2, "", {wrong("DESCONTO")}, 3},
        {4, "x", {wrong("CANCELAMENTO")}, 3},
        {5, "n", {wrong("PAGAMENTO OBRIGATÓRIO")}, 3},
        {7, "abc", {wrong("ESPÉCIE DE VÍNCULO")}, 3},
        {7, "-1", {wrong("ESPÉCIE DE VÍNCULO")}, 3},
        {7, "1,5", {wrong("ESPÉCIE DE VÍNCULO")}, 3},
        {7, "99999999999999999999", {wrong("ESPÉCIE DE VÍNCULO")}, 3},
        {7, "", {Finished}, 20},       // an empty kind of link is 00
        {6, "talvez", {Finished}, 20}, // "V" is sent as held
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.column) + " = " + c.typed);
        FormFixture<AllNonFiscalDocumentsDialog> f;
        f.open();
        QStringList* steps = watchProgress(f);
        ASSERT_NO_FATAL_FAILURE(typeInCell(grid(f), 4, c.column, QString::fromUtf8(c.typed)));
        click(f, "sendButton");
        EXPECT_EQ(f.printer.calls.size(), c.sent);
        EXPECT_EQ(f.dialogs.take(), c.boxes);
        // Takes the number before the slash, so 3/20 gives 3. The bar must agree with the calls
        // made, also when the sending broke off.
        EXPECT_EQ(steps->last().section(u'/', 0, 0).toInt(), c.sent);
        EXPECT_FALSE(f.child<QProgressBar>("sendingProgress")->isVisible());
        // When the row was accepted, its call is checked too: the typed word stands in the fifth
        // flag, or that flag is N and the emptied link went out as 00.
        if (c.sent == 20) {
            EXPECT_EQ(f.printer.calls[3],
                      QStringLiteral(
                          R"(ecfProgNFComprov("3","COMPROVANTE 03","N","N","S","N","%1","%2"))")
                          .arg(c.column == 6 ? "talvez" : "N", "00"));
        }
    }
}

TEST(NonFiscalTypeTable, RefreshClearAndRefusal) {
    FormFixture<AllNonFiscalDocumentsDialog> f;
    f.open();
    // Four answers for positions 0 to 3: in use, unused, in use, error. Row 4 therefore keeps its
    // sample text and the rows below are not asked for.
    f.printer.willAnswer("ecfStatusDocsNFs", docType("SANGRIA", "NNSNN00"));
    f.printer.willAnswer("ecfStatusDocsNFs", UnusedDocType);
    f.printer.willAnswer("ecfStatusDocsNFs", docType("CREDITO", "NNSNS02"));
    f.printer.willAnswer("ecfStatusDocsNFs", "Erro: 004");
    click(f, "refreshButton");
    EXPECT_EQ(f.printer.calls.size(), 4);
    EXPECT_EQ(f.dialogs.take(), QStringList({"errorReport: 4"}));
    QStringList row2, row3;
    for (int column = 1; column < 8; ++column) {
        row2 << cell(grid(f), 2, column);
        row3 << cell(grid(f), 3, column);
    }
    // An unused position puts a dash in all seven columns, not just in the description.
    EXPECT_EQ(row2, QStringList(7, "-"));
    // NNSNS02 is spread over the columns: the five letters fill 2 to 6 and the two digits fill 7.
    EXPECT_EQ(row3, QStringList({"CREDITO             ", "N", "N", "S", "N", "S", "02"}));
    EXPECT_EQ(cell(grid(f), 4, 1), "COMPROVANTE 03"); // after the error: unchanged
    for (const char* button : {"sendButton", "refreshButton", "closeButton"})
        EXPECT_TRUE(f.child<QPushButton>(button)->isEnabled()) << button;

    f.printer.calls.clear();
    f.printer.willReturn("ecfProgNFComprov", 0);
    // The second call is for position 2, since position 1 holds dashes and is skipped. Its refusal
    // ends the sending, so the sample rows below stay unsent.
    f.printer.willReturn("ecfProgNFComprov", 94);
    click(f, "sendButton");
    EXPECT_EQ(
        f.printer.calls,
        QStringList({R"(ecfProgNFComprov("0","SANGRIA             ","N","N","S","N","N","00"))",
                     R"(ecfProgNFComprov("2","CREDITO             ","N","N","S","N","S","02"))"}));
    EXPECT_EQ(f.dialogs.take(), QStringList({"errorReport: 94", Finished}));

    // Clearing empties the columns the operator fills in but keeps the position names.
    click(f, "clearButton");
    EXPECT_EQ(cell(grid(f), 1, 1), "");
    EXPECT_EQ(cell(grid(f), 20, 7), "");
    EXPECT_EQ(cell(grid(f), 1, 0), QString::fromUtf8("Posição 0"));
    f.printer.calls.clear();
    // With no description left there is nothing to send, and the process still reports its end.
    click(f, "sendButton");
    EXPECT_TRUE(f.printer.calls.isEmpty());
    EXPECT_EQ(f.dialogs.take(), QStringList({Finished}));
}
