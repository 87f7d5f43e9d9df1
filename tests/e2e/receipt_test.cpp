/*
 * Plays one whole sale through the dialogs, from saving the commercial lines to finishing the
 * receipt, with a discount, a cancelled item, a surcharge and two payments on the way. The amounts
 * carry from step to step, so changing one price or the order alters the later subtotal, change
 * and tax figures. At the end the printer's status answers, the paper roll and the main window's
 * banner are compared with what those steps add up to.
 */
#include "tests/e2e/e2e.h"
#include "tests/support/operatorinput.h"
#include "tests/support/popups.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Status fields have a fixed width; dropping the padding lets amounts be compared as plain text.
QString trimmed(const StatusText& status, int position, int length) {
    return status.field(position, length).trimmed();
}

} // namespace

class ReceiptEndToEnd : public EndToEnd {
protected:
    // Types over the field's text, as the operator does after selecting it.
    static void type(QWidget* form, const char* edit, const QString& text) {
        ASSERT_NO_FATAL_FAILURE(retype(in<QLineEdit>(form, edit), text));
    }
    static void press(QWidget* form, const char* button) { clickOn(form, button); }

    void sell(QWidget* itemSale, const char* description, const char* price, int taxIndex) {
        ASSERT_NO_FATAL_FAILURE(type(itemSale, "descriptionEdit", description));
        ASSERT_NO_FATAL_FAILURE(type(itemSale, "unitPriceEdit", price));
        // taxIndex is a row of the dialog's list. Rows 0 and 4 match the positions read at the end
        // with ecfStatusAliquotas().
        ASSERT_TRUE(pickFromList(in<QComboBox>(itemSale, "taxRateList"), taxIndex));
        press(itemSale, "sellButton");
        EXPECT_TRUE(dialogs.shown.isEmpty())
            << description << ": " << dialogs.shown.join(", ").toStdString();
    }
};

TEST_F(ReceiptEndToEnd, AReceiptFromOpeningToFinish) {
    dialogs.confirmAnswers.push_back(Dialogs::Answer::No);
    backToMainWindow();
    ASSERT_EQ(banner(), "livre");
    dialogs.take();

    // Commercial lines saved for the receipt's end.
    QWidget* lines = open("commercialLinesAction", "CommercialLinesDialog");
    for (const char* edit : {"line1Edit", "line2Edit", "line3Edit", "line4Edit", "line5Edit",
                             "line6Edit", "line7Edit", "line8Edit"})
        type(lines, edit, QString::fromUtf8("VOLTE SEMPRE - OFERTAS DA SEMANA"));
    // Replaces just the first of the eight lines, giving the roll one text with an accent to
    // check.
    type(lines, "line1Edit", QString::fromUtf8("OBRIGADO PELA PREFERÊNCIA"));
    press(lines, "saveButton");
    ASSERT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join(", ").toStdString();

    // Header, then three items at different rates.
    backToMainWindow();
    QWidget* itemSale = open("sellItemAction", "ItemSaleDialog");
    ASSERT_TRUE(dialogs.shown.isEmpty()) << "the header was refused";
    sell(itemSale, "ARROZ 5KG", "1000", 0);          // T 17,00
    sell(itemSale, "SERVICO DE ENTREGA", "2000", 4); // S 05,00

    QWidget* discount = open("discountItemAction", "ItemDiscountDialog");
    clickButton(in<QRadioButton>(discount, "giveDiscountOption")); // not its cancellation
    // The 2,00 comes off the item sold last, the delivery service, which the 18,00 read at the end
    // confirms.
    type(discount, "amountEdit", "200");
    press(discount, "okButton");
    ASSERT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join(", ").toStdString();

    backToMainWindow(); // the state read there tells the sale is under way: no new header
    itemSale = open("sellItemAction", "ItemSaleDialog");
    sell(itemSale, "AGUA MINERAL", "500", 17); // exempt

    QWidget* cancel = open("cancelItemAction", "ItemCancellationDialog");
    clickButton(in<QRadioButton>(cancel, "otherItemOption")); // another item than the last
    // Item 1 is the rice at 10,00, so that amount is missing from the subtotal below.
    type(cancel, "positionEdit", "0001");
    press(cancel, "okButton");
    ASSERT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join(", ").toStdString();

    QWidget* subtotal = open("adjustSubtotalAction", "SubtotalAdjustmentDialog");
    clickButton(in<QRadioButton>(subtotal, "surchargeOption"));
    type(subtotal, "amountEdit", "100");
    press(subtotal, "okButton");
    ASSERT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join(", ").toStdString();

    // 20,00 - 2,00 + 5,00 + 1,00: the payment dialog reads it at activation.
    QWidget* payment = open("payAction", "PaymentDialog");
    EXPECT_EQ(in<QLabel>(payment, "subtotalLabel")->text().trimmed(), "24,00");

    EXPECT_TRUE(pickFromList(in<QComboBox>(payment, "paymentTypeList"), 1)); // Cheque
    type(payment, "amountEdit", "1000");
    press(payment, "okButton");
    // Dinheiro, with change.
    EXPECT_TRUE(pickFromList(in<QComboBox>(payment, "paymentTypeList"), 0));
    // The cheque covered 10,00 of the 24,00, leaving 14,00; 20,00 in cash therefore gives 6,00 in
    // change.
    type(payment, "amountEdit", "2000");
    auto* commercialLines = in<QCheckBox>(payment, "commercialLinesCheck");
    ASSERT_FALSE(commercialLines->isChecked());
    clickButton(commercialLines);
    press(payment, "okButton");
    ASSERT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join(", ").toStdString();

    QWidget* opera = open("finishSaleAction", "OperatorDialog");
    press(opera, "okButton");
    ASSERT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join(", ").toStdString();

    // What a real printer would tell afterwards.
    const StatusText receipt = printer->ecfStatusCupom(1);
    EXPECT_EQ(receipt.field(5, 1), "2");          // no receipt open
    // 10,00 + 20,00 + 5,00 + 1,00: neither the cancelled item nor the discount is taken off this
    // total.
    EXPECT_EQ(trimmed(receipt, 47, 21), "36,00"); // every item sold and the surcharge
    // The cash total is the full 20,00 handed over; the 6,00 of change is kept apart and read with
    // ecfStatusTroco().
    EXPECT_EQ(trimmed(printer->ecfStatusPayTypes(0), 25, 20), "20,00");
    EXPECT_EQ(trimmed(printer->ecfStatusPayTypes(1), 25, 20), "10,00");
    EXPECT_EQ(trimmed(printer->ecfStatusTroco(), 22, 21), "6,00");
    const StatusText service = printer->ecfStatusAliquotas(4);
    // 20,00 less the 2,00 discount leaves 18,00, and 5% of that is 0,90. The surcharge on the
    // subtotal does not enter this amount.
    EXPECT_EQ(trimmed(service, 8, 16), "18,00");
    EXPECT_EQ(trimmed(service, 24, 14), "0,90");
    EXPECT_EQ(trimmed(printer->ecfStatusAliquotas(0), 8, 16), "0,00"); // its item was cancelled

    const QString roll = paperRoll();
    for (const char* printed : {"ARROZ 5KG", "SERVICO DE ENTREGA", "AGUA MINERAL", "TROCO",
                                "VOLTE SEMPRE - OFERTAS DA SEMANA"}) {
        SCOPED_TRACE(printed);
        EXPECT_TRUE(roll.contains(printed)) << roll.toStdString();
    }
    // The accented letter matches because paperRoll() decodes the file from code page 1252.
    EXPECT_TRUE(roll.contains(QString::fromUtf8("OBRIGADO PELA PREFERÊNCIA")));

    // The return to the main window comes before the banner is read, since its activation reads
    // the printer's state.
    backToMainWindow();
    EXPECT_EQ(banner(), QString::fromUtf8("em período de venda"));
}
