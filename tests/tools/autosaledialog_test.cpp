/*
 * Runs the automatic sale dialog against a scripted printer and checks the order of sales,
 * discounts and authentications. One run sells nineteen items, tax indexes 0 to 18, and the ticked
 * boxes decide the codes and prices and what follows each sale. Printer answers are queued per
 * function before the run button is pressed; once a queue is used up, further calls are accepted.
 * The tests tell apart answers that are passed over, one that only raises a warning, and refusals
 * that end the run.
 */
#include "tests/support/formfixture.h"
#include "tests/support/popups.h"
#include "tools/autosaledialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>

namespace {

using AutoSale = FormFixture<AutoSaleDialog>;

// The first arg call fills %1 and %2 together, which leaves %3 as the lowest marker for the tax
// index.
QString sale(const QString& code, const QString& price, int taxIndex) {
    return QStringLiteral(
               R"(ecfVendaItem3d("%1","AUTO EMISSAO DE ITENS","001,000","%2",%3,"UN","2"))")
        .arg(code, price)
        .arg(taxIndex);
}

// Clicks the box rather than setting its state, so a second call would untick it.
void tick(AutoSale& f, const char* box) {
    clickButton(f.child<QCheckBox>(box));
}

} // namespace

TEST(AutoSale, DesignValues) {
    AutoSale f;
    EXPECT_EQ(f.form.objectName(), "autoSaleDialog");
    EXPECT_EQ(f.form.windowTitle(), "Auto venda FISCAL");
    const std::pair<const char*, const char*> boxes[] = {
        {"discountCheck", "Executar desconto em cada item vendido"},
        {"distinctCodesCheck", "Usar códigos diferenciados para os itens"},
        {"distinctPricesCheck", "Utilizar valores unitários diferenciados para os itens"},
        {"authenticateCheck", "Autenticar a cada item"},
    };
    for (const auto& [name, caption] : boxes) {
        EXPECT_EQ(f.child<QCheckBox>(name)->text(), QString::fromUtf8(caption));
        EXPECT_FALSE(f.child<QCheckBox>(name)->isChecked());
    }
    f.open();
    // The step text is already in the label, but it stays hidden until a run shows it.
    EXPECT_FALSE(f.child<QLabel>("stepLabel")->isVisible());
    EXPECT_EQ(f.child<QLabel>("stepLabel")->text(), QString::fromUtf8("Verificando alíquotas..."));
    EXPECT_EQ(f.child<QLabel>("rateWarningLabel")->text(), "     ");
}

TEST(AutoSale, NineteenSalesOverTheTaxIndexes) {
    AutoSale f;
    f.open();
    f.press("runButton");
    QStringList expected;
    // With no box ticked, code and price are the same for all items and only the tax index moves.
    for (int n = 0; n < 19; ++n)
        expected << sale("1234567890123", "10", n);
    EXPECT_EQ(f.printer.calls, expected);
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
    // The run puts the bar back to 0 and blanks the step label, which stays visible; the form
    // stays open for another run.
    EXPECT_EQ(f.child<QProgressBar>("itemsProgress")->value(), 0);
    EXPECT_EQ(f.child<QProgressBar>("itemsProgress")->maximum(), 19);
    EXPECT_TRUE(f.child<QLabel>("stepLabel")->isVisible());
    EXPECT_EQ(f.child<QLabel>("stepLabel")->text(), "   ");
    EXPECT_TRUE(f.form.isVisible());
}

TEST(AutoSale, DistinctCodesAndPricesWithADiscountAfterEachSale) {
    AutoSale f;
    f.open();
    tick(f, "discountCheck");
    tick(f, "distinctCodesCheck");
    tick(f, "distinctPricesCheck");
    // Only the first discount gets 102; the run must carry on with the second sale as if it had
    // been accepted.
    f.printer.willReturn("ecfDescItem", 102); // an invalid discount is passed over
    f.press("runButton");
    // Sales and discounts alternate, so item n is call 2n and its discount call 2n + 1. Its code
    // is n in thirteen digits, its price n + 2 and its discount n + 1: item 10 is call 20 with
    // price 12, followed by discount 11 in call 21.
    ASSERT_EQ(f.printer.calls.size(), 38);
    EXPECT_EQ(f.printer.calls[0], sale("0000000000000", "2", 0));
    EXPECT_EQ(f.printer.calls[1], R"(ecfDescItem(0,"Generic","1"))");
    EXPECT_EQ(f.printer.calls[18], sale("0000000000009", "11", 9));
    EXPECT_EQ(f.printer.calls[20], sale("0000000000010", "12", 10));
    EXPECT_EQ(f.printer.calls[21], R"(ecfDescItem(0,"Generic","11"))");
    EXPECT_EQ(f.printer.calls[36], sale("0000000000018", "20", 18));
    EXPECT_EQ(f.printer.calls[37], R"(ecfDescItem(0,"Generic","19"))");
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

TEST(AutoSale, AnUnprogrammedRateIsWarnedAndTheRunGoesOn) {
    AutoSale f;
    f.open();
    tick(f, "discountCheck");
    // Eighteen accepted sales put the 112 on the nineteenth, tax index 18.
    for (int n = 0; n < 18; ++n)
        f.printer.willReturn("ecfVendaItem3d", 0);
    f.printer.willReturn("ecfVendaItem3d", 112); // the last index has no rate
    f.printer.willReturn("ecfDescItem", 0);
    f.press("runButton");
    // All 38 calls are made, so the discount is sent even after the sale answered with 112.
    // Without distinct prices the discount is a fixed "5".
    EXPECT_EQ(f.printer.calls.size(), 38);
    EXPECT_EQ(f.printer.calls.last(), R"(ecfDescItem(0,"Generic","5"))");
    EXPECT_EQ(f.child<QLabel>("rateWarningLabel")->text(),
              QString::fromUtf8("ALIQUOTA NÃO CADASTRADA..."));
    EXPECT_TRUE(f.dialogs.shown.isEmpty());

    // The next accepted sale clears the warning.
    f.printer.calls.clear();
    // The queues are empty by now, so every sale of this second run is accepted. The cleared label
    // holds four blanks, while the designed text has five.
    f.press("runButton");
    EXPECT_EQ(f.child<QLabel>("rateWarningLabel")->text(), "    ");
}

TEST(AutoSale, ARefusedSaleOrDiscountEndsTheRun) {
    struct {
        const char* name;
        const char* function;
        int32_t result;
        int calls;
    } const cases[] = {
        {"sale refused", "ecfVendaItem3d", 3, 1},
        {"discount refused", "ecfDescItem", 4, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AutoSale f;
        f.open();
        tick(f, "discountCheck");
        f.printer.willReturn(c.function, c.result);
        f.press("runButton");
        // A refused sale is not followed by its discount, which gives one call; a refused discount
        // comes after its sale, which gives two. Neither goes on to the second item.
        EXPECT_EQ(f.printer.calls.size(), c.calls);
        EXPECT_EQ(f.dialogs.shown, QStringList({QStringLiteral("errorReport: %1").arg(c.result)}));
        EXPECT_EQ(f.child<QProgressBar>("itemsProgress")->value(), 0);
        EXPECT_EQ(f.child<QLabel>("stepLabel")->text(), "   ");
    }
}

TEST(AutoSale, FiveAuthenticationsPerItemAndAFailureDropsOnlyThatItemsRest) {
    AutoSale f;
    f.open();
    tick(f, "authenticateCheck");
    f.printer.willReturn("ecfAutentica", 0);
    f.printer.willReturn("ecfAutentica", 31); // item 0's second authentication fails
    f.press("runButton");
    // Item 0 stops after its failed second authentication and the other eighteen items get five
    // each: 2 + 90 = 92.
    EXPECT_EQ(f.printer.calls.count(R"(ecfAutentica(" "))"), 2 + 18 * 5);
    EXPECT_EQ(f.printer.calls.filter(QRegularExpression("^ecfVendaItem3d")).size(), 19);
    // Calls 0 to 2 are item 0's sale and its two authentications.
    EXPECT_EQ(f.printer.calls[3], sale("1234567890123", "10", 1)); // straight on to item 1
    const QString prompt =
        QString::fromUtf8("message: Por favor, insira documento na autenticação...");
    // The prompt comes before each authentication, including the one that fails, so the error is
    // the third dialog and the total is 92 prompts plus one report.
    EXPECT_EQ(f.dialogs.shown.count(prompt), 2 + 18 * 5);
    EXPECT_EQ(f.dialogs.shown[2], "errorReport: 31");
    EXPECT_EQ(f.dialogs.shown.size(), 2 + 18 * 5 + 1);
}

TEST(AutoSale, CancelaCloses) {
    AutoSale f;
    f.open();
    f.press("cancelButton");
    EXPECT_FALSE(f.form.isVisible());
    EXPECT_TRUE(f.printer.calls.isEmpty());
}
