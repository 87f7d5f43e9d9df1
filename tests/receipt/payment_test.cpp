/*
 * Exercises the payment dialog from its activation to the last printed line. Activation asks the
 * printer for the receipt status, shows the subtotal from the answer and puts the position back to
 * the first. OK sends ecfPagamento, and only when that is accepted do the closing lines follow,
 * then the commercial lines read from linescom.txt if their box is ticked. A cancellation uses the
 * same command with 1 as its first argument and prints nothing afterwards. The working directory
 * belongs to the fixture, so each test decides whether the file exists.
 */
#include "receipt/commerciallinesdialog.h"
#include "receipt/paymentdialog.h"
#include "tests/support/formfixture.h"
#include "tests/support/operatorinput.h"
#include "tests/support/popups.h"
#include "tests/support/workdir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The pieces join into one string. The first five take 4 + 1 + 6 + 6 + 8 = 25 characters, and the
// padded 123,45 after them is what the label must show; the larger last amount is not shown.
const QByteArray ReceiptStatus = "0001"
                                 "0"
                                 "000123"
                                 "102030"
                                 "15122026"
                                 "               123,45"
                                 "            1.234.567,89";
// The padding is kept on the label: 15 blanks and 6 characters, 21 in all.
const QString Subtotal = QString(15, ' ') + "123,45";
// With one closing line only this one is printed; with two, ProgramName goes before it.
const QString Maker = R"(ecfImpLinha("** Software por VELTRONA Eletronica **"))";
const QString ProgramName = R"(ecfImpLinha("Cupom emitido pelo Calvora"))";

// Offers two ways to pay: pay sets the controls through the fixture's helpers, while payByHand
// goes through clicks and keys as well as the list's popup.
struct Payment : FormFixture<PaymentDialog> {
    // A member is built after its base class, so the dialog already exists when the directory is
    // set up. Tests write linescom.txt only after creating the Payment.
    WorkingDirectory dir;

    Payment() { printer.alwaysAnswer("ecfStatusCupom", ReceiptStatus); }
    // Opens the dialog and forgets the status call of its activation.
    void start() {
        open();
        printer.calls.clear();
    }
    QComboBox* positions() { return child<QComboBox>("paymentTypeList"); }
    QCheckBox* commercialLines() { return child<QCheckBox>("commercialLinesCheck"); }
    // The closingLines number is both the index of the option chosen and the last argument
    // expected in ecfPagamento.
    void pay(int position, const QString& amount, int closingLines) {
        EXPECT_TRUE(pickFromList(positions(), position));
        type("amountEdit", amount);
        choose("closingLinesChoice", closingLines);
        press("okButton");
    }
    // As the operator does it: the position from the list's popup, the amount typed over the
    // old one, the closing lines and OK clicked.
    void payByHand(int position, const QString& amount, int closingLines) {
        // A fatal failure leaves only this method, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop the test too.
        ASSERT_TRUE(pickFromList(positions(), position));
        QLineEdit* value = edit("amountEdit");
        // Selecting everything first makes the typed amount replace the old one; otherwise the new
        // digits would be added to it.
        QTest::keyClick(value, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(value, amount);
        // Indexed directly by closingLines, which must therefore be 0, 1 or 2.
        const char* const options[] = {"noLinesOption", "oneLineOption", "twoLinesOption"};
        click(options[closingLines]);
        click("okButton");
    }
    void click(const QString& name) { clickButton(child<QAbstractButton>(name)); }
};

QStringList printed(std::initializer_list<const char*> lines) {
    QStringList calls;
    // An empty text gives ecfImpLinha(""), which is how tests spell the unused commercial lines.
    for (const char* line : lines)
        calls << QStringLiteral("ecfImpLinha(\"%1\")").arg(QString::fromUtf8(line));
    return calls;
}

} // namespace

TEST(Payment, ActivationShowsTheSubtotalAndResetsThePosition) {
    Payment f;
    EXPECT_EQ(f.form.objectName(), "paymentDialog");
    EXPECT_EQ(f.form.windowTitle(), "Pagamento");
    EXPECT_EQ(f.child<QLabel>("subtotalLabel")->text(), "000.000.000,00");
    EXPECT_EQ(f.positions()->count(), 20);
    EXPECT_EQ(f.positions()->itemText(19), QString::fromUtf8("Posição 19"));
    EXPECT_EQ(f.child<QRadioButton>("noLinesOption")->text(), "0              ");
    EXPECT_TRUE(f.child<QPushButton>("okButton")->isDefault());

    f.open();
    EXPECT_EQ(f.printer.calls, QStringList({"ecfStatusCupom(1)"}));
    EXPECT_EQ(f.child<QLabel>("subtotalLabel")->text(), Subtotal);

    EXPECT_TRUE(pickFromList(f.positions(), 12));
    f.type("amountEdit", "1230");
    // Removes any selection now, so the one found after the next opening must come from the
    // activation.
    f.edit("amountEdit")->deselect();
    f.open();
    // One query per activation: two openings give two, and closing the list's popup adds none.
    EXPECT_EQ(f.printer.calls.size(), 2);
    EXPECT_EQ(f.positions()->currentIndex(), 0);
    // The amount survives the second opening and is selected whole, ready to be typed over, while
    // the position went from 12 back to 0.
    EXPECT_EQ(f.edit("amountEdit")->selectedText(), "1230");
}

TEST(Payment, AnUnansweredStatusKeepsTheOldSubtotal) {
    Payment f;
    f.open();
    // Takes the place of the standing answer for the next query, so the first opening has already
    // put a real subtotal on the label.
    f.printer.willAnswer("ecfStatusCupom", "Erro: 004");
    f.open();
    EXPECT_EQ(f.dialogs.shown,
              QStringList({QString::fromUtf8("message: A impressora não está respondendo.")}));
    EXPECT_EQ(f.child<QLabel>("subtotalLabel")->text(), Subtotal);
    EXPECT_EQ(f.positions()->currentIndex(), 0);
}

TEST(Payment, EachPaymentSendsPositionAmountAndClosingLines) {
    struct Case {
        int position;
        const char* amount;
        int closingLines;
        // Ticking the box changes the first argument of ecfPagamento from 0 to 1.
        bool cancelPrevious;
        QStringList calls;
    } const cases[] = {
        {7, "1230", 0, false, {R"(ecfPagamento(0,"07","1230",0))"}},
        {12, "500", 1, false, {R"(ecfPagamento(0,"12","500",1))", Maker}},
        {0, "12,30", 2, false, {R"(ecfPagamento(0,"00","12,30",2))", ProgramName, Maker}},
        {19, " 1 ", 0, true, {R"(ecfPagamento(1,"19"," 1 ",0))"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        Payment f;
        f.start();
        if (c.cancelPrevious)
            clickButton(f.child<QCheckBox>("cancelPreviousCheck"));
        // A refused closing line does not undo the payment.
        f.printer.willReturn("ecfImpLinha", 4);
        f.pay(c.position, c.amount, c.closingLines);
        // In the two-line row the queued 4 meets ProgramName, and Maker is still sent after it.
        EXPECT_EQ(f.printer.calls, c.calls);
        EXPECT_TRUE(f.dialogs.shown.isEmpty());
        EXPECT_TRUE(f.form.isVisible());
    }
}

TEST(Payment, ARefusedPaymentPrintsNothingMore) {
    Payment f;
    // The file and two closing lines are both in place, so there would be something to print if
    // the refusal did not stop it.
    WorkingDirectory::write("linescom.txt", "um\r\n");
    f.start();
    clickButton(f.commercialLines());
    f.printer.willReturn("ecfPagamento", 118);
    f.pay(3, "100", 2);
    EXPECT_EQ(f.printer.calls, QStringList({R"(ecfPagamento(0,"03","100",2))"}));
    EXPECT_EQ(f.dialogs.shown, QStringList({"errorReport: 118"}));
}

TEST(Payment, WithoutAnAmountNothingIsSentOrPrinted) {
    Payment f;
    WorkingDirectory::write("linescom.txt", "um\r\n");
    f.start();
    clickButton(f.commercialLines());
    // The empty amount is caught before the printer is involved: not even ecfPagamento is sent.
    f.pay(0, "", 2);
    EXPECT_TRUE(f.printer.calls.isEmpty());
    EXPECT_EQ(f.dialogs.shown,
              QStringList({QString::fromUtf8("message: Você precisa informar um valor")}));
}

TEST(Payment, CommercialLinesComeFromTheFileAfterTheClosingLines) {
    Payment f;
    // Shares the fixture's printer, boxes, values and registry, so whatever this dialog did would
    // show up in the same lists.
    CommercialLinesDialog lines{FormContext{f.printer, f.dialogs, f.values, f.registry}};
    // The registry is given the address of a local object, so lines has to stay alive for as long
    // as the payment dialog may look it up.
    f.registry.add("CommercialLinesDialog", &lines);
    // The byte E9 is é in Latin-1, not UTF-8, and must be printed as "Café". The blank after it
    // also ends the hex escape, which would otherwise take in further hex digits.
    WorkingDirectory::write("linescom.txt", "Obrigado!\r\nVolte sempre\r\nCaf\xE9 fresco\r\n");
    retype(lines.findChild<QLineEdit*>("line1Edit"), "unsaved"); // not what gets printed
    f.start();
    clickButton(f.commercialLines());
    EXPECT_TRUE(f.dialogs.shown.isEmpty());   // the file exists: nothing to ask
    f.printer.willReturn("ecfImpLinha", 0);   // the maker line
    f.printer.willReturn("ecfImpLinha", 0);   // the first commercial line
    f.printer.willReturn("ecfImpLinha", 104); // later results are not examined
    f.pay(0, "100", 1);
    // Eight commercial lines are always expected here: three from the file and five empty ones.
    // The 104 meets the second of them and the rest still go out.
    EXPECT_EQ(f.printer.calls,
              QStringList({R"(ecfPagamento(0,"00","100",1))", Maker}) +
                  printed({"Obrigado!", "Volte sempre", "Café fresco", "", "", "", "", ""}));
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

TEST(Payment, ARefusedFirstCommercialLineStopsTheRest) {
    Payment f;
    WorkingDirectory::write("linescom.txt", "um\r\ndois\r\n");
    f.start();
    clickButton(f.commercialLines());
    f.printer.willReturn("ecfImpLinha", 104);
    // With no closing lines, the first ecfImpLinha is the first commercial line, so the queued 104
    // falls on it.
    f.pay(0, "100", 0);
    EXPECT_EQ(f.printer.calls, QStringList({R"(ecfPagamento(0,"00","100",0))"}) + printed({"um"}));
    EXPECT_EQ(f.dialogs.shown, QStringList({"errorReport: 104"}));
}

TEST(Payment, AnUnreadableFileIsReportedAndNoLineIsPrinted) {
    Payment f;
    // A directory under that name exists but cannot be read as a file. Ticking the box therefore
    // raises no question, and the error comes only when the lines are needed, after the payment
    // and the maker line.
    WorkingDirectory::blockWithDirectory("linescom.txt");
    f.start();
    clickButton(f.commercialLines());
    f.pay(0, "100", 1);
    EXPECT_EQ(f.printer.calls, QStringList({R"(ecfPagamento(0,"00","100",1))", Maker}));
    EXPECT_EQ(f.dialogs.shown,
              QStringList({QString::fromUtf8(
                  "errorMessage: Erro de E/S: não foi possível ler o arquivo linescom.txt.")}));
}

TEST(Payment, WithoutAFileTheOperatorIsOfferedToRegisterTheLines) {
    const QString question =
        QString::fromUtf8("confirm: Não existem linhas comerciais cadastradas em seu disco. Você "
                          "gostaria de cadastrá-las agora?");
    // Closing the question counts as a No: only Yes shows the lines dialog.
    for (const auto answer : {Dialogs::Answer::No, Dialogs::Answer::Yes, Dialogs::Answer::Closed}) {
        SCOPED_TRACE(static_cast<int>(answer));
        Payment f;
        CommercialLinesDialog lines{FormContext{f.printer, f.dialogs, f.values, f.registry}};
        f.registry.add("CommercialLinesDialog", &lines);
        f.start();
        // Queued before the click, because the click itself raises the question.
        f.dialogs.confirmAnswers.push_back(answer);
        clickButton(f.commercialLines());
        EXPECT_EQ(f.dialogs.take(), QStringList({question}));
        // The box stays ticked whatever the answer, so the next click unticks it.
        EXPECT_TRUE(f.commercialLines()->isChecked());
        EXPECT_EQ(lines.isVisible(), answer == Dialogs::Answer::Yes);

        clickButton(f.commercialLines()); // unchecking asks nothing
        EXPECT_TRUE(f.dialogs.shown.isEmpty());
        // The third click ticks the box again and asks again, even after a Yes, since showing the
        // lines dialog did not create the file.
        f.dialogs.confirmAnswers.push_back(Dialogs::Answer::No);
        clickButton(f.commercialLines());
        EXPECT_EQ(f.dialogs.take(), QStringList({question}));

        f.pay(0, "100", 0); // no file: no commercial line, nothing said
        QStringList calls;
        if (answer == Dialogs::Answer::Yes)
            calls << "ecfStatusCupom(1)"; // the click back from the lines dialog activates it
        calls << R"(ecfPagamento(0,"00","100",0))";
        EXPECT_EQ(f.printer.calls, calls);
        EXPECT_TRUE(f.dialogs.shown.isEmpty());
    }
}

TEST(Payment, ThePositionChosenFromTheListIsTheOnePaid) {
    struct Case {
        int position;
        const char* amount;
        int closingLines;
        QStringList calls;
    } const cases[] = {
        {1, "1230", 0, {R"(ecfPagamento(0,"01","1230",0))"}},
        {7, "500", 1, {R"(ecfPagamento(0,"07","500",1))", Maker}},
        {12, "99", 2, {R"(ecfPagamento(0,"12","99",2))", ProgramName, Maker}},
        {19, "1", 0, {R"(ecfPagamento(0,"19","1",0))"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        Payment f;
        f.start();
        ASSERT_NO_FATAL_FAILURE(f.payByHand(c.position, c.amount, c.closingLines));
        EXPECT_EQ(f.printer.calls, c.calls); // no status read again when the popup closed
        // Paying leaves the position alone; only an activation puts it back to the first.
        EXPECT_EQ(f.positions()->currentIndex(), c.position);
        EXPECT_TRUE(f.dialogs.shown.isEmpty());

        // The next payment starts from the position left in the list.
        f.printer.calls.clear();
        f.click("okButton");
        // The closing lines follow the payment in the list, so only the first call is compared.
        // Position 1 is padded to "01", and value(0) gives an empty text if nothing was sent.
        EXPECT_EQ(f.printer.calls.value(0), QStringLiteral(R"(ecfPagamento(0,"%1","%2",%3))")
                                                .arg(c.position, 2, 10, QChar(u'0'))
                                                .arg(c.amount)
                                                .arg(c.closingLines));
    }
}

TEST(Payment, CancellingThePreviousPaymentPrintsNothingAfterItAndUnchecksTheBox) {
    Payment f;
    // A file with lines, a ticked commercial box and two closing lines make sure that silence
    // after a cancellation is due to the cancellation.
    WorkingDirectory::write("linescom.txt", "um\r\ndois\r\n");
    f.start();
    clickButton(f.commercialLines());
    QCheckBox* cancel = f.child<QCheckBox>("cancelPreviousCheck");
    EXPECT_EQ(cancel->text(), "Cancela pagamento anterior");
    clickButton(cancel);
    ASSERT_TRUE(cancel->isChecked());

    // Refused: reported, and the box stays for another try.
    f.printer.willReturn("ecfPagamento", 95);
    ASSERT_NO_FATAL_FAILURE(f.payByHand(3, "100", 2));
    EXPECT_EQ(f.printer.calls, QStringList({R"(ecfPagamento(1,"03","100",2))"}));
    // Taking the boxes also empties the list, so the check after the accepted cancellation sees
    // only new ones.
    EXPECT_EQ(f.dialogs.take(), QStringList({"errorReport: 95"}));
    EXPECT_TRUE(cancel->isChecked());

    // Accepted: no closing line, no commercial line.
    f.printer.calls.clear();
    f.click("okButton");
    EXPECT_EQ(f.printer.calls, QStringList({R"(ecfPagamento(1,"03","100",2))"}));
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
    // The box clears itself only on success, so a second OK cannot cancel once more by accident.
    EXPECT_FALSE(cancel->isChecked());

    // The next OK is a payment again, with its lines.
    f.printer.calls.clear();
    f.click("okButton");
    // Amount, position and closing lines are unchanged; only the first argument went back to 0.
    // The file's two lines are followed by six empty ones, eight in all.
    EXPECT_EQ(f.printer.calls,
              QStringList({R"(ecfPagamento(0,"03","100",2))", ProgramName, Maker}) +
                  printed({"um", "dois", "", "", "", "", "", ""}));
}
