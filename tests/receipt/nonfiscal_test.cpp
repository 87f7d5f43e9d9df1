/*
 * Drives the linked receipt and non-fiscal sale dialogs, first alone in a fixture and then through
 * the main window's menu. The table tests fill the fields, queue the printer's results, click a
 * button and compare the exact commands, the boxes shown and whether the form is still visible.
 * The linked receipt sends a header and then the receipt, and closes; the sale sends one command
 * per press and stays open. From the menu, the printer status decides whether a receipt is opened
 * first, the sale dialog comes at once, or the request is refused.
 */
#include "app/mainwindow.h"
#include "receipt/linkedreceiptdialog.h"
#include "receipt/nonfiscalsaledialog.h"
#include "tests/support/formfixture.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/operatorinput.h"
#include "tests/support/popups.h"

#include <QAction>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using LinkedReceipt = FormFixture<LinkedReceiptDialog>;
using NonFiscalSale = FormFixture<NonFiscalSaleDialog>;

// QComboBox uses -1 for no current entry, so this value serves both to check the starting state
// and to tell a table row to leave the list alone.
constexpr int None = -1; // no list entry picked

void click(QPushButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

TEST(LinkedReceipt, StartsWithAnEmptyCooNoPositionAndTheDesignAmount) {
    // The form is not opened here, so these are the values it has right after construction.
    LinkedReceipt f;
    EXPECT_EQ(f.form.objectName(), "linkedReceiptDialog");
    EXPECT_EQ(f.form.windowTitle(), QString::fromUtf8("Cupom não fiscal vinculado"));
    EXPECT_EQ(f.edit("cooEdit")->text(), "");
    EXPECT_EQ(f.edit("cooEdit")->maxLength(), 6);
    EXPECT_EQ(f.edit("amountEdit")->text(), "100");
    EXPECT_EQ(f.edit("amountEdit")->maxLength(), 9);
    auto* positions = f.child<QComboBox>("positionList");
    EXPECT_FALSE(positions->isEditable());
    // Entry texts follow the index in two digits, "00" to "19", so a test can pick by index and
    // know the position.
    ASSERT_EQ(positions->count(), 20);
    EXPECT_EQ(positions->itemText(0), "00");
    EXPECT_EQ(positions->itemText(9), "09");
    EXPECT_EQ(positions->itemText(19), "19");
    EXPECT_EQ(positions->currentIndex(), None);
    EXPECT_EQ(
        f.child<QPlainTextEdit>("instructionsText")->toPlainText(),
        QString::fromUtf8("Leia com ATENÇÃO:\n\n"
                          "1) Informe o valor sem vírgula ou ponto. Por exemplo: R$23,45 deverá \n"
                          "   ser digitado como \"2345\"  (obviamente, sem as aspas)\n"
                          "2) O Contador de Ordem de Operação (COO) deve ser preenchido com \n"
                          "   zeros à esquerda. Por exemplo: \"000203\""));
    // Being the default button is what lets Enter in a field send the receipt.
    EXPECT_TRUE(f.child<QPushButton>("okButton")->isDefault());
    EXPECT_EQ(f.child<QPushButton>("closeButton")->text(), "&Fechar");
    EXPECT_TRUE(f.printer.calls.isEmpty());
}

// The header first (0 or "already printed" both do), then the linked receipt with the texts as
// typed; the dialog closes whatever happened.
TEST(LinkedReceipt, SendsWhatWasTypedAndClosesWhateverTheAnswer) {
    struct Case {
        const char* name;
        const char* coo;
        // The index is expected with a "0" in front whenever it is below ten: 7 gives "07" and 15
        // stays "15". With nothing picked, -1 is also below ten and gives "0-1".
        int position;
        const char* amount;
        // Results queued for ecfImpCab and ecfInicCNFVinculado. A header result of 0 or 68 lets
        // the second call go out; with 4 it is not sent, so that row's linked value goes unused.
        int32_t header, linked;
        // Boxes are recorded as their kind, a colon and the content. A refused header gives a
        // message with the number in its text, a refused linked receipt an errorReport.
        QStringList calls, boxes;
    } const cases[] = {
        {"accepted",
         "000203",
         7,
         "2345",
         0,
         0,
         {"ecfImpCab(0)", R"(ecfInicCNFVinculado("000203","07","2345"))"},
         {QString::fromUtf8("message: Concluído com sucesso!")}},
        {"position from ten on",
         "000203",
         15,
         "100",
         0,
         0,
         {"ecfImpCab(0)", R"(ecfInicCNFVinculado("000203","15","100"))"},
         {QString::fromUtf8("message: Concluído com sucesso!")}},
        {"header printed before",
         "12",
         0,
         "100",
         68,
         0,
         {"ecfImpCab(0)", R"(ecfInicCNFVinculado("12","00","100"))"},
         {QString::fromUtf8("message: Concluído com sucesso!")}},
        {"no position: the index goes as it is",
         "000203",
         None,
         "100",
         0,
         94,
         {"ecfImpCab(0)", R"(ecfInicCNFVinculado("000203","0-1","100"))"},
         {"errorReport: 94"}},
        {"amount with a comma, sent as typed",
         "000203",
         3,
         "23,45",
         0,
         70,
         {"ecfImpCab(0)", R"(ecfInicCNFVinculado("000203","03","23,45"))"},
         {"errorReport: 70"}},
        {"COO that is no receipt",
         "999999",
         3,
         "100",
         0,
         154,
         {"ecfImpCab(0)", R"(ecfInicCNFVinculado("999999","03","100"))"},
         {"errorReport: 154"}},
        {"typing stops at the field's length",
         "0002034",
         3,
         "12345678901",
         0,
         0,
         {"ecfImpCab(0)", R"(ecfInicCNFVinculado("000203","03","123456789"))"},
         {QString::fromUtf8("message: Concluído com sucesso!")}},
        {"empty fields",
         "",
         3,
         "",
         0,
         70,
         {"ecfImpCab(0)", R"(ecfInicCNFVinculado("","03",""))"},
         {"errorReport: 70"}},
        {"header refused",
         "000203",
         7,
         "2345",
         4,
         0,
         {"ecfImpCab(0)"},
         {"message: Ocorreu o seguinte erro: 4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each row, because the fields keep their contents when the same one is
        // opened again.
        LinkedReceipt f;
        f.open();
        // The field's length limit applies to this text: "0002034" ends up as "000203", and the
        // eleven digits of the amount in the same row as nine.
        ASSERT_NO_FATAL_FAILURE(retype(f.edit("cooEdit"), c.coo));
        // Skipping the pick leaves the list at its initial -1, which is the case that row is
        // about.
        if (c.position != None) {
            ASSERT_TRUE(pickFromList(f.child<QComboBox>("positionList"), c.position));
        }
        ASSERT_NO_FATAL_FAILURE(retype(f.edit("amountEdit"), c.amount));
        // Both results must be queued before the click, since the click makes both calls in one
        // go.
        f.printer.willReturn("ecfImpCab", c.header);
        f.printer.willReturn("ecfInicCNFVinculado", c.linked);
        click(f.child<QPushButton>("okButton"));
        EXPECT_EQ(f.printer.calls, c.calls);
        EXPECT_EQ(f.dialogs.shown, c.boxes);
        // Checked in every row, so a refusal closes the dialog just as a success does.
        EXPECT_FALSE(f.form.isVisible());
    }
}

// One dialog is opened three times: sent with Enter, closed with its button, closed with Escape.
// Closing only hides it, which is why the COO and the position are still there at the second
// opening.
TEST(LinkedReceipt, EnterSendsFecharOnlyClosesAndTheFieldsAreKept) {
    LinkedReceipt f;
    f.open();
    ASSERT_NO_FATAL_FAILURE(retype(f.edit("cooEdit"), "000007"));
    ASSERT_TRUE(pickFromList(f.child<QComboBox>("positionList"), 5));
    // The key goes to a field and not to a button, so it is the default button that answers it.
    QTest::keyClick(f.edit("amountEdit"), Qt::Key_Return);
    EXPECT_EQ(f.printer.calls,
              QStringList({"ecfImpCab(0)", R"(ecfInicCNFVinculado("000007","05","100"))"}));
    EXPECT_FALSE(f.form.isVisible());

    // Neither list is cleared again below, so the two final checks cover both the second and the
    // third opening.
    f.printer.calls.clear();
    f.dialogs.shown.clear();
    f.open();
    EXPECT_EQ(f.edit("cooEdit")->text(), "000007");
    EXPECT_EQ(f.child<QComboBox>("positionList")->currentIndex(), 5);
    click(f.child<QPushButton>("closeButton"));
    EXPECT_FALSE(f.form.isVisible());

    f.open();
    // Escape must behave as Fechar does: the form is hidden with nothing sent and no box shown.
    QTest::keyClick(f.edit("cooEdit"), Qt::Key_Escape);
    EXPECT_FALSE(f.form.isVisible());
    EXPECT_TRUE(f.printer.calls.isEmpty());
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

TEST(NonFiscalSale, StartsWithTheDesignTextsAndNoType) {
    NonFiscalSale f;
    EXPECT_EQ(f.form.objectName(), "nonFiscalSaleDialog");
    EXPECT_EQ(f.form.windowTitle(), QString::fromUtf8("Venda não fiscal"));
    EXPECT_EQ(f.edit("descriptionEdit")->text(), "Texto descritivo do item");
    EXPECT_EQ(f.edit("amountEdit")->text(), "265");
    auto* types = f.child<QComboBox>("documentList");
    ASSERT_EQ(types->count(), 20);
    EXPECT_EQ(types->itemText(0), QString::fromUtf8("Posição 00"));
    EXPECT_EQ(types->itemText(19), QString::fromUtf8("Posição 19"));
    // No type is preselected, so a sale submitted straight away carries -1.
    EXPECT_EQ(types->currentIndex(), None);
    // Here the default button is the one that closes, the reverse of the linked receipt: Enter in
    // a field gives up the sale and does not send it.
    EXPECT_TRUE(f.child<QPushButton>("cancelButton")->isDefault());
    EXPECT_EQ(f.child<QPushButton>("submitButton")->text(), "Submete");
}

// One sale per "Submete", with the texts as typed and the list index as the type; the dialog
// stays open for the next sale.
TEST(NonFiscalSale, EachSubmeteSendsOneSaleAndTheDialogStaysOpen) {
    struct Case {
        const char* name;
        const char* description;
        // The type goes out as a plain number without padding: index 2 is sent as 2 and a missing
        // choice as -1. The dialog does not hold it back; the refusal comes from the printer's
        // result.
        int type;
        const char* amount;
        int32_t result;
        const char* call;
    } const cases[] = {
        {"accepted", "RECEBIMENTO DE CONTA", 2, "1500", 0,
         R"(ecfVendaItem78("RECEBIMENTO DE CONTA","1500",2))"},
        {"last type", "X", 19, "1", 0, R"(ecfVendaItem78("X","1",19))"},
        {"no type: -1 goes, the printer refuses it", "Texto", None, "265", 94,
         R"(ecfVendaItem78("Texto","265",-1))"},
        {"amount with a comma", "Texto", 0, "2,65", 70, R"(ecfVendaItem78("Texto","2,65",0))"},
        {"blanks kept", "  Texto  ", 1, " 265", 0, R"(ecfVendaItem78("  Texto  "," 265",1))"},
        {"empty amount", "Texto", 1, "", 70, R"(ecfVendaItem78("Texto","",1))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh dialog per row keeps one row's type and texts from reaching the next.
        NonFiscalSale f;
        f.open();
        ASSERT_NO_FATAL_FAILURE(
            retype(f.edit("descriptionEdit"), QString::fromUtf8(c.description)));
        if (c.type != None) {
            ASSERT_TRUE(pickFromList(f.child<QComboBox>("documentList"), c.type));
        }
        ASSERT_NO_FATAL_FAILURE(retype(f.edit("amountEdit"), c.amount));
        f.printer.willReturn("ecfVendaItem78", c.result);
        click(f.child<QPushButton>("submitButton"));
        EXPECT_EQ(f.printer.calls, QStringList({c.call}));
        // A result of 0 passes without any box, while a refusal shows its number: 94 gives
        // "errorReport: 94".
        EXPECT_EQ(f.dialogs.shown,
                  c.result ? QStringList({QStringLiteral("errorReport: %1").arg(c.result)})
                           : QStringList());
        EXPECT_TRUE(f.form.isVisible());
        // The amount stays as typed after a refusal as well as after a sale, leading blank
        // included, so it can be corrected or used again.
        EXPECT_EQ(f.edit("amountEdit")->text(), c.amount);
    }
}

TEST(NonFiscalSale, EnterInAFieldClosesWithoutSelling_SubmeteIsReachedWithTab) {
    NonFiscalSale f;
    f.open();
    ASSERT_TRUE(pickFromList(f.child<QComboBox>("documentList"), 2));
    // Type, description and amount are all filled in, so the empty call list shows that Enter
    // closed the form and not that a value was lacking.
    QTest::keyClick(f.edit("amountEdit"), Qt::Key_Return);
    EXPECT_FALSE(f.form.isVisible());
    EXPECT_TRUE(f.printer.calls.isEmpty());

    // The type picked before the first closing is still in the list, which is why the sale below
    // carries 2 without a second pick.
    f.open();
    ASSERT_NO_FATAL_FAILURE(tabTo(f.edit("amountEdit")));
    // One Tab has to lead from the amount to Submete; putting a control between them in the tab
    // order breaks this check.
    QTest::keyClick(f.edit("amountEdit"), Qt::Key_Tab);
    auto* submete = f.child<QPushButton>("submitButton");
    ASSERT_TRUE(submete->hasFocus());
    // With the focus on Submete, Enter presses that button and not the default one, so the sale is
    // sent and the form stays.
    QTest::keyClick(submete, Qt::Key_Return);
    EXPECT_EQ(f.printer.calls,
              QStringList({R"(ecfVendaItem78("Texto descritivo do item","265",2))"}));
    EXPECT_TRUE(f.form.isVisible());
}

namespace {

// The main window with the receipt dialogs, come back to with the given printer status.
struct MainWindowOnStatus : MainWindowFixture {
    // The standing answer is set before start, so status queries made during and after the start
    // see the same state. A constructor cannot use a fatal assertion, hence the EXPECT form.
    explicit MainWindowOnStatus(const QByteArray& status) {
        printer.alwaysAnswer("ecfStatusImp", status);
        EXPECT_NO_FATAL_FAILURE(start(status));
    }
    // The string must match the name under which the form is registered.
    Form* form(const char* className) { return window.registry().find(className); }
};

} // namespace

// "CNF não vinculado" opens the receipt where none is open, then shows the sale dialog; where a
// document is under way it shows the dialog at once. Either way a sale can then be submitted.
TEST(NonFiscalSale, TheMainMenuOpensTheReceiptThenTheDialog) {
    struct Case {
        // In the first three rows no document is open, so a header is sent. In the last two one is
        // under way and the menu sends nothing.
        const char* status;
        // Expected back as the argument of ecfImpCab: 64 must give ecfImpCab(64).
        int32_t headerOptions;
        int32_t header;
        // When the header is refused with 4, ecfInicCupomNFiscal is not sent, yet the dialog is
        // still shown after the message.
        QStringList opening;
        QStringList boxes;
    } const cases[] = {
        {"00000100", 0, 0, {"ecfImpCab(0)", "ecfInicCupomNFiscal(1)"}, {}},
        {"01100100", 64, 0, {"ecfImpCab(64)", "ecfInicCupomNFiscal(1)"}, {}},
        {"01100100", 0, 4, {"ecfImpCab(0)"}, {"message: Retorno: 4"}},
        {"01065100", 0, 0, {}, {}},
        {"01090100", 0, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        MainWindowOnStatus m(c.status);
        // Has to be set before the menu choice, which is what sends the header.
        m.window.values().HeaderOptions = c.headerOptions;
        m.printer.willReturn("ecfImpCab", c.header);
        ASSERT_NO_FATAL_FAILURE(m.choose("nonFiscalSaleAction"));
        Form* sale = m.form("NonFiscalSaleDialog");
        // The steps below use this form, so the test stops here if it does not become active.
        ASSERT_TRUE(waitForActivation(sale));
        EXPECT_EQ(m.printer.calls, c.opening);
        EXPECT_EQ(m.dialogs.take(), c.boxes);

        // Drops the opening commands so that the sale can be compared alone, in every row, the one
        // with the refused header included.
        m.printer.calls.clear();
        ASSERT_TRUE(pickFromList(sale->findChild<QComboBox*>("documentList"), 2));
        click(sale->findChild<QPushButton*>("submitButton"));
        EXPECT_EQ(m.printer.calls,
                  QStringList({R"(ecfVendaItem78("Texto descritivo do item","265",2))"}));
    }
}

TEST(NonFiscalSale, TheMainMenuRefusesInTheFourStatesAndShowsNothing) {
    for (const char* status : {"01113100", "01115100", "01123100", "01124100"}) {
        SCOPED_TRACE(status);
        MainWindowOnStatus m(status);
        ASSERT_NO_FATAL_FAILURE(m.choose("nonFiscalSaleAction"));
        // Only the number of boxes is checked, so the wording may change without breaking the
        // test.
        EXPECT_EQ(m.dialogs.take().size(), 1);
        EXPECT_TRUE(m.printer.calls.isEmpty());
        // The form is registered even when refused, so it can be looked up and its visibility
        // asked.
        EXPECT_FALSE(m.form("NonFiscalSaleDialog")->isVisible());
    }
}

TEST(LinkedReceipt, TheMainMenuShowsIt) {
    MainWindowOnStatus m("00000100");
    ASSERT_NO_FATAL_FAILURE(m.choose("linkedReceiptAction"));
    EXPECT_TRUE(waitForActivation(m.form("LinkedReceiptDialog")));
    // Showing the dialog sends nothing; the header and the receipt wait for its OK button.
    EXPECT_TRUE(m.printer.calls.isEmpty());
}
