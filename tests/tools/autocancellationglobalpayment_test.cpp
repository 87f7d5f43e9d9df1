/*
 * Drives the automatic cancellation and global payment dialogs against a scripted printer and
 * compares the exact calls they make. Answers are queued per printer function before the run
 * button is pressed and used up in order; afterwards the tests read the recorded calls, the
 * dialogs shown and the state of the form. Cancellation walks the item numbers upwards until an
 * answer ends it. Global payment asks all twenty payment positions first, then the receipt
 * information, and only then pays, so an error in an earlier stage must leave the later calls out.
 */
#include "tests/support/formfixture.h"
#include "tools/autocancellationdialog.h"
#include "tools/globalpaymentdialog.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace {

using GlobalCancel = FormFixture<AutoCancellationDialog>;
using GlobalPayment = FormFixture<GlobalPaymentDialog>;

// The item number is padded to four digits, so item 7 is expected as "0007".
QString cancel(int item) {
    return QStringLiteral(R"(ecfCancItemDef("%1","Generic"))").arg(item, 4, 10, QChar(u'0'));
}

// Payment-type answers: position 2 tells whether the type is active.
QByteArray payType(bool active) {
    // Only the S or N differs between the two answers; an inactive position still carries an
    // amount and a name, so the flag alone must decide.
    return QByteArray("0") + (active ? "S" : "N") + "0000000000000,00Dinheiro        ";
}

// Queues one answer for each of the twenty positions, the active ones first: with 3, positions 0,
// 1 and 2 are active.
void answerPayTypes(FakePrinter& printer, int active) {
    for (int i = 0; i < 20; ++i)
        printer.willAnswer("ecfStatusPayTypes", payType(i < active));
}

// The positions given active, the others not.
void answerPayTypes(FakePrinter& printer, const QVector<int>& active) {
    for (int i = 0; i < 20; ++i)
        printer.willAnswer("ecfStatusPayTypes", payType(active.contains(i)));
}

// The calls expected from asking the positions in order; a smaller upTo describes a scan that an
// error cut short.
QStringList scan(int upTo = 20) {
    QStringList calls;
    for (int i = 0; i < upTo; ++i)
        calls << QStringLiteral("ecfStatusPayTypes(%1)").arg(i);
    return calls;
}

// Amounts are expected in cents without a separator: 3,33 is "333".
QString pay(const char* position, const char* amount) {
    return QStringLiteral(R"(ecfPagamento(0,"%1","%2",0))").arg(position, amount);
}

} // namespace

TEST(AutoCancellation, CancelsUntilThePrinterHasNoFurtherItemAndCloses) {
    GlobalCancel f;
    EXPECT_EQ(f.form.objectName(), "autoCancellationDialog");
    EXPECT_EQ(f.form.windowTitle(), "Auto cancelamento de itens");
    f.open();
    // Five cancellations are accepted and the sixth gets 135, which ends the run as its normal
    // end: six calls, no error dialog, the bar back at 0 and the form closed.
    for (int i = 0; i < 5; ++i)
        f.printer.willReturn("ecfCancItemDef", 0);
    f.printer.willReturn("ecfCancItemDef", 135);
    f.press("runButton");
    EXPECT_EQ(f.printer.calls,
              QStringList({cancel(1), cancel(2), cancel(3), cancel(4), cancel(5), cancel(6)}));
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
    EXPECT_EQ(f.child<QProgressBar>("itemsProgress")->value(), 0);
    EXPECT_FALSE(f.form.isVisible());
}

TEST(AutoCancellation, AnInvalidValueIsPassedOverAndOtherRefusalsAreReported) {
    GlobalCancel f;
    f.open();
    // Item 1 gets 70 and is skipped without a message, item 2 is cancelled, and item 3 gets 5,
    // which is reported and ends the run.
    f.printer.willReturn("ecfCancItemDef", 70);
    f.printer.willReturn("ecfCancItemDef", 0);
    f.printer.willReturn("ecfCancItemDef", 5);
    f.press("runButton");
    EXPECT_EQ(f.printer.calls, QStringList({cancel(1), cancel(2), cancel(3)}));
    EXPECT_EQ(f.dialogs.shown, QStringList({"errorReport: 5"}));
    // After a reported refusal the bar stays at the item that failed, unlike the normal end, which
    // puts it back to 0.
    EXPECT_EQ(f.child<QProgressBar>("itemsProgress")->value(), 3);
    EXPECT_FALSE(f.form.isVisible());
}

TEST(AutoCancellation, StopsAtItem99) {
    GlobalCancel f;
    f.open();
    // Nothing is queued, and the fake's unscripted answer lets the run go on, so only the dialog's
    // own limit can end it.
    f.press("runButton");
    ASSERT_EQ(f.printer.calls.size(), 99);
    EXPECT_EQ(f.printer.calls.last(), cancel(99));
    EXPECT_FALSE(f.form.isVisible());

    f.open();
    f.printer.calls.clear();
    f.press("cancelButton");
    EXPECT_TRUE(f.printer.calls.isEmpty());
    EXPECT_FALSE(f.form.isVisible());
}

// Each active position pays an equal share in whole cents and the last one takes the remainder:
// 1000 cents over three types give 333, 333 and 1000 - 666 = 334. With the second choice the last
// payment is 50 cents higher, 384, which leaves change.
TEST(GlobalPayment, OnePaymentPerActivePositionPaysTheSubtotalExactly) {
    struct {
        const char* name;
        int choice;
        QVector<int> active;
        // In the first case the answer holds two amounts, each right-aligned in 21 characters, and
        // then "003"; the payments must add up to the first amount. The 0,29 case guards the
        // conversion to cents: in binary floating point 0.29 * 100 falls just below 29, so cutting
        // off the fraction would pay 28.
        QByteArray subtotal;
        QStringList payments;
    } const cases[] = {
        {"exact",
         0,
         {0, 1, 2},
         QByteArray(16, ' ') + "10,00" + QByteArray(17, ' ') + "0,00" + "003",
         {pay("00", "333"), pay("01", "333"), pay("02", "334")}},
        {"change",
         1,
         {0, 1, 2},
         "              10,00",
         {pay("00", "333"), pay("01", "333"), pay("02", "384")}},
        {"one type, exact cents", 0, {0}, "                 0,29", {pay("00", "29")}},
        {"inactive positions between",
         0,
         {0, 3, 7},
         "               1,00",
         {pay("00", "33"), pay("03", "33"), pay("07", "34")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalPayment f;
        // The form is opened before the choice is made, and the answers are queued before the run
        // starts, since the press makes all the calls.
        f.open();
        f.choose("amountChoice", c.choice);
        answerPayTypes(f.printer, c.active);
        f.printer.willAnswer("ecfInfosCupom", c.subtotal);
        f.press("runButton");
        EXPECT_EQ(f.printer.calls, scan() + QStringList({"ecfInfosCupom(1)"}) + c.payments);
        EXPECT_TRUE(f.dialogs.shown.isEmpty());
        EXPECT_EQ(f.child<QLabel>("stepLabel")->text(), "Efetuando pagamentos...");
        EXPECT_EQ(f.child<QProgressBar>("positionsProgress")->value(), 20);
        // Both buttons must be usable again after the run, because this dialog stays open.
        EXPECT_TRUE(f.child<QPushButton>("runButton")->isEnabled());
        EXPECT_TRUE(f.child<QPushButton>("cancelButton")->isEnabled());
        EXPECT_TRUE(f.form.isVisible());
    }
}

TEST(GlobalPayment, AllTwentyActiveGiveTwentyPayments) {
    GlobalPayment f;
    f.open();
    answerPayTypes(f.printer, 20);
    f.printer.willAnswer("ecfInfosCupom", "                20,00");
    f.press("runButton");
    // The first 21 calls are the twenty position queries and the one for the receipt information;
    // what follows is payments, here 2000 / 20 = 100 cents each.
    const QStringList payments = f.printer.calls.mid(21);
    ASSERT_EQ(payments.size(), 20);
    EXPECT_EQ(payments.first(), pay("00", "100"));
    EXPECT_EQ(payments.last(), pay("19", "100"));
}

TEST(GlobalPayment, ARefusedPaymentStopsThePayments) {
    GlobalPayment f;
    f.open();
    answerPayTypes(f.printer, 3);
    f.printer.willAnswer("ecfInfosCupom", "              10,00");
    // Both 0 and -1 let the next payment follow; 86, being above 0, is reported.
    f.printer.willReturn("ecfPagamento", 0);
    f.printer.willReturn("ecfPagamento", -1); // not above 0: not a refusal
    f.printer.willReturn("ecfPagamento", 86);
    f.press("runButton");
    EXPECT_EQ(f.printer.calls.mid(21),
              QStringList({pay("00", "333"), pay("01", "333"), pay("02", "334")}));
    EXPECT_EQ(f.dialogs.shown, QStringList({"errorReport: 86"}));
}

TEST(GlobalPayment, NoPaymentWithoutActiveTypesOrReadableSubtotal) {
    struct {
        const char* name;
        int active;
        QByteArray firstAnswer; // replaces the answer of position 0 when set
        QByteArray info;
        QStringList calls;
        QStringList shown;
    } const cases[] = {
        {"error answer at position 0, reported once",
         3,
         "Erro: 004",
         {},
         scan(1),
         {"errorReport: 4"}},
        {"no active type", 0, {}, {}, scan(), {"message: Nenhuma forma de pagamento ativa."}},
        {"receipt information with an error",
         2,
         {},
         "Erro: 076",
         scan() + QStringList({"ecfInfosCupom(1)"}),
         {"errorReport: 76"}},
        {"subtotal not a number",
         2,
         {},
         "     abc",
         scan() + QStringList({"ecfInfosCupom(1)"}),
         {QString::fromUtf8("errorMessage: '     abc' não é um valor de ponto flutuante válido.")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GlobalPayment f;
        f.open();
        // Queued ahead of the twenty regular answers, so position 0 receives it and the scan must
        // end after one call. The number is reported without its leading zeros: "Erro: 004" gives
        // 4.
        if (!c.firstAnswer.isEmpty())
            f.printer.willAnswer("ecfStatusPayTypes", c.firstAnswer);
        answerPayTypes(f.printer, c.active);
        f.printer.willAnswer("ecfInfosCupom", c.info);
        f.press("runButton");
        // The expected calls contain no payment in any case, and with no active type the receipt
        // information is not even asked for. The unreadable subtotal appears in its message with
        // its leading blanks kept.
        EXPECT_EQ(f.printer.calls, c.calls);
        EXPECT_EQ(f.dialogs.shown, c.shown);
        EXPECT_TRUE(f.child<QPushButton>("runButton")->isEnabled());
        EXPECT_TRUE(f.child<QPushButton>("cancelButton")->isEnabled());
    }
}

TEST(GlobalPayment, DesignValuesAndCancelar) {
    GlobalPayment f;
    EXPECT_EQ(f.form.objectName(), "globalPaymentDialog");
    EXPECT_EQ(f.form.windowTitle(), "Auto pagamento global");
    EXPECT_EQ(f.group("amountChoice")->checkedId(), 0);
    EXPECT_EQ(f.group("amountChoice")->button(0)->text(), "Pagamento exato");
    EXPECT_EQ(f.group("amountChoice")->button(1)->text(), "Gerar troco");
    // Read before the form is opened, so this is the designed text and not one set by a run.
    EXPECT_EQ(f.child<QLabel>("stepLabel")->text(), "Label1");
    f.open();
    f.press("cancelButton");
    EXPECT_FALSE(f.form.isVisible());
    EXPECT_TRUE(f.printer.calls.isEmpty());
}
