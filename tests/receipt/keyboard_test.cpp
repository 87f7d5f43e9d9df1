/*
 * Checks what Enter does in the receipt dialogs: on a focused button, in a field of a form that
 * has no default button, and in a field after the focus has visited another button. Each table row
 * builds its own dialog, drives it with key events and returns an Outcome, which a single loop
 * compares with the expected one. The fixture's printer records commands as text, so a command is
 * checked together with its arguments. Rows that expect no calls prove that closing a dialog, or
 * pressing Enter in a plain field, sends nothing.
 */
#include "receipt/clientinfodialog.h"
#include "receipt/commerciallines.h"
#include "receipt/commerciallinesdialog.h"
#include "receipt/itemcancellationdialog.h"
#include "receipt/itemdiscountdialog.h"
#include "receipt/itemsaledialog.h"
#include "receipt/paymentdialog.h"
#include "receipt/subtotaladjustmentdialog.h"
#include "tests/support/formfixture.h"
#include "tests/support/workdir.h"

#include <QFileInfo>
#include <QPushButton>
#include <functional>

namespace {

// The pieces join into one unbroken answer, so the blanks before the amount are part of it.
// Payment dialogs need it for the ecfStatusCupom call they make when activated.
const QByteArray ReceiptStatus = "0001"
                                 "0"
                                 "000123"
                                 "102030"
                                 "15122026"
                                 "                 1,00";

// Both halves matter: a button that sends and one that closes can differ in only one of them.
struct Outcome {
    QStringList calls;
    bool visible;
};

// Opens the dialog, tabs to a button and presses Enter there.
template <class F> Outcome enterOn(F& f, const char* button) {
    f.open();
    // Opening may itself send something, as the payment dialog does with its status query.
    // Clearing here leaves only what Enter caused.
    f.printer.calls.clear();
    // The type of f depends on F, so the word template is needed for the compiler to read the
    // angle bracket as a template argument list.
    auto* focused = f.template child<QPushButton>(button);
    // A fatal assertion cannot be used here because the function returns a value, so a failed tab
    // is recorded and the run goes on.
    EXPECT_NO_FATAL_FAILURE(tabTo(focused));
    EXPECT_TRUE(focused->hasFocus()) << button;
    QTest::keyClick(focused, Qt::Key_Return);
    EXPECT_TRUE(f.dialogs.shown.isEmpty()) << button;
    return {f.printer.calls, f.form.isVisible()};
}

QStringList sent(const QStringList& lines) {
    QStringList calls;
    // Empty lines also give a call, ecfImpLinha(""), so the result has as many entries as the
    // input.
    for (const QString& line : lines)
        calls << QStringLiteral("ecfImpLinha(\"%1\")").arg(line);
    return calls;
}

} // namespace

// Enter presses the button that has the focus, as a click would; the default button only takes
// Enter from the other controls.
TEST(ReceiptKeyboard, EnterPressesTheFocusedButton) {
    struct Case {
        const char* name;
        // Every row uses a different fixture type, so the row stores a function. The dialog is
        // built only when the loop calls it and is gone before the results are compared.
        std::function<Outcome()> run;
        Outcome expected;
    } const cases[] = {
        {"item sale, &Vender",
         [] {
             FormFixture<ItemSaleDialog> f;
             // Nothing is typed first, so the expected command carries the texts the dialog starts
             // with.
             return enterOn(f, "sellButton");
         },
         {{R"(ecfVendaItem3d("1234567890123","Campo para descricao","001,000","100",17,"KG","2"))"},
          true}},
        {"item sale, Fechar",
         [] {
             FormFixture<ItemSaleDialog> f;
             return enterOn(f, "closeButton");
         },
         {{}, false}},
        {"item sale, Enter in a field: no default button",
         [] {
             FormFixture<ItemSaleDialog> f;
             f.open();
             EXPECT_NO_FATAL_FAILURE(tabTo(f.edit("descriptionEdit")));
             QTest::keyClick(f.edit("descriptionEdit"), Qt::Key_Return);
             // Qt reports the main Return key and the keypad Enter as different keys, so both are
             // tried.
             QTest::keyClick(f.edit("descriptionEdit"), Qt::Key_Enter, Qt::KeypadModifier);
             return Outcome{f.printer.calls, f.form.isVisible()};
         },
         {{}, true}},
        {"item cancellation, Fechar",
         [] {
             FormFixture<ItemCancellationDialog> f;
             return enterOn(f, "closeButton");
         },
         {{}, false}},
        {"item discount, Fechar",
         [] {
             FormFixture<ItemDiscountDialog> f;
             return enterOn(f, "closeButton");
         },
         {{}, false}},
        {"subtotal, &OK",
         [] {
             FormFixture<SubtotalAdjustmentDialog> f;
             return enterOn(f, "okButton");
         },
         {{R"(ecfCancAcresDescSubTotal(1,0,"Descreva algo","100"))"}, true}},
        {"payment, Fechar",
         [] {
             // Declared before the fixture, so it is destroyed after it and the dialog never
             // outlives its directory.
             WorkingDirectory dir;
             FormFixture<PaymentDialog> f;
             f.printer.alwaysAnswer("ecfStatusCupom", ReceiptStatus);
             // With an amount filled in, a payment would be possible; Enter on Fechar must still
             // send none.
             f.type("amountEdit", "100");
             return enterOn(f, "closeButton");
         },
         {{}, false}},
        {"commercial lines, Enviar",
         [] {
             WorkingDirectory dir;
             FormFixture<CommercialLinesDialog> f;
             Outcome outcome = enterOn(f, "sendButton");
             // Sending the lines to the printer must not save them to disk. The check has to run
             // while the directory object is still alive.
             EXPECT_FALSE(QFileInfo::exists("linescom.txt"));
             return outcome;
         },
         {sent(commerciallines::defaults()), true}},
        {"commercial lines, Fechar",
         [] {
             WorkingDirectory dir;
             FormFixture<CommercialLinesDialog> f;
             Outcome outcome = enterOn(f, "closeButton");
             EXPECT_FALSE(QFileInfo::exists("linescom.txt"));
             return outcome;
         },
         {{}, false}},
        {"client information, OK",
         [] {
             FormFixture<ClientInfoDialog> f;
             return enterOn(f, "okButton");
         },
         {{QStringLiteral("ecfInfoCliente(\"%1\",\"%2\")").arg(QString(18, '0'), QString(11, '0'))},
          true}},
        {"client information, Fechar",
         [] {
             FormFixture<ClientInfoDialog> f;
             return enterOn(f, "closeButton");
         },
         {{}, false}},
        {"client information, Enter in CNPJ and CPF: no default button",
         [] {
             FormFixture<ClientInfoDialog> f;
             f.open();
             // The calls of both fields gather in one list, so the single comparison at the end
             // covers all four key presses.
             for (const char* number : {"cnpjEdit", "cpfEdit"}) {
                 EXPECT_NO_FATAL_FAILURE(tabTo(f.edit(number)));
                 QTest::keyClick(f.edit(number), Qt::Key_Return);
                 QTest::keyClick(f.edit(number), Qt::Key_Enter, Qt::KeypadModifier);
             }
             return Outcome{f.printer.calls, f.form.isVisible()};
         },
         {{}, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = c.run();
        EXPECT_EQ(outcome.calls, c.expected.calls);
        EXPECT_EQ(outcome.visible, c.expected.visible);
    }
}

// Visiting Fechar must not leave it in charge of Enter: back in the amount field, the key has to
// pay and not close.
TEST(ReceiptKeyboard, TheDefaultButtonTakesEnterAgainOnceTheFocusLeavesAnotherButton) {
    WorkingDirectory dir;
    FormFixture<PaymentDialog> f;
    f.printer.alwaysAnswer("ecfStatusCupom", ReceiptStatus);
    f.open();
    f.printer.calls.clear();
    f.type("amountEdit", "100");
    ASSERT_NO_FATAL_FAILURE(tabTo(f.child<QPushButton>("closeButton")));
    ASSERT_NO_FATAL_FAILURE(tabTo(f.edit("amountEdit")));
    QTest::keyClick(f.edit("amountEdit"), Qt::Key_Return);
    // The untouched controls give the other arguments: no cancellation is 0, the first position is
    // "00" and no closing lines is 0.
    EXPECT_EQ(f.printer.calls, QStringList({R"(ecfPagamento(0,"00","100",0))"}));
    EXPECT_TRUE(f.form.isVisible());
}
