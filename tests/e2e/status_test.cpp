/*
 * Runs sales and status queries through the main window's menus and checks what the dialogs'
 * widgets then show. The fixture's sellAndPay makes one receipt of 30,00, and the first test
 * compares the status screens with that sale; the second takes the printer off line and reads a
 * table. Both share the dialogs log: expectNoBox fails on a box still in it, and take empties it,
 * so expected boxes must be taken before the next check. Scripted answers go into their queues
 * before the click or menu pick that needs them.
 */
#include "tests/e2e/e2e.h"
#include "tests/support/operatorinput.h"
#include "tests/support/popups.h"

#include "driver/cp1252.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>

class StatusEndToEnd : public EndToEnd {
protected:
    // Returns the text untrimmed, so the padding the dialog keeps is part of the comparison unless
    // the caller trims it.
    static QString text(QWidget* form, const char* edit) {
        return in<QLineEdit>(form, edit)->text();
    }
    // Gives one string per text block, so the sizes checked below are exact line counts. Even an
    // empty document has one block and would give one empty string.
    static QStringList lines(QWidget* form, const char* box) {
        QStringList list;
        QTextDocument* document = in<QTextEdit>(form, box)->document();
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            list << block.text();
        return list;
    }
    void expectNoBox(const char* step) {
        // The streamed message is evaluated only on failure, so take empties the log just then and
        // a box reported at one step is not blamed on the next.
        EXPECT_TRUE(dialogs.shown.isEmpty())
            << step << ": " << dialogs.take().join(", ").toStdString();
    }

    // Two items at two tax rates, paid with two payment types: 30,00 in all.
    void sellAndPay() {
        QWidget* itemSale = open("sellItemAction", "ItemSaleDialog");
        expectNoBox("header");
        // Prices are typed as bare digits with two implied decimals: "1000" is 10,00 and "2000" is
        // 20,00. The last member is the position in the rate list, not the rate itself.
        const std::tuple<const char*, const char*, int> items[] = {
            {"ARROZ 5KG", "1000", 0},          // T 17,00
            {"SERVICO DE ENTREGA", "2000", 4}, // S 05,00
        };
        for (const auto& [description, price, rate] : items) {
            retype(in<QLineEdit>(itemSale, "descriptionEdit"), description);
            retype(in<QLineEdit>(itemSale, "unitPriceEdit"), price);
            EXPECT_TRUE(pickFromList(in<QComboBox>(itemSale, "taxRateList"), rate));
            clickOn(itemSale, "sellButton");
            expectNoBox(description);
        }

        // The receipt screen during the sale.
        QWidget* receipt = open("receiptStatusAction", "ReceiptStatusDialog");
        clickOn(receipt, "statusButton");
        expectNoBox("receipt status");
        // This has to be read before the payment: once the sale is finished the same field says 2.
        EXPECT_EQ(text(receipt, "documentKindEdit"), "0 = em cupom fiscal");
        // 10,00 + 20,00, right-aligned in 21 characters: sixteen blanks and the five of "30,00".
        EXPECT_EQ(text(receipt, "subtotalEdit"), QString(16, u' ') + "30,00");
        EXPECT_EQ(text(receipt, "receiptNumberEdit"), "000001");

        QWidget* count = open("itemCountStatusAction", "ItemCountStatusDialog");
        clickOn(count, "statusButton");
        expectNoBox("item count");
        EXPECT_EQ(in<QLabel>(count, "itemCountLabel")->text(), "002");

        QWidget* payment = open("payAction", "PaymentDialog");
        // Position 1 receives 10,00 and position 0 receives 20,00. Together they pay the 30,00
        // exactly, which is why the change totalizer is expected to stay at 0,00.
        const std::pair<int, const char*> payments[] = {{1, "1000"}, {0, "2000"}};
        for (const auto& [position, amount] : payments) {
            EXPECT_TRUE(pickFromList(in<QComboBox>(payment, "paymentTypeList"), position));
            retype(in<QLineEdit>(payment, "amountEdit"), amount);
            clickOn(payment, "okButton");
            expectNoBox(amount);
        }
        QWidget* opera = open("finishSaleAction", "OperatorDialog");
        clickOn(opera, "okButton");
        expectNoBox("finish");
    }
};

// The printer status is read before the sale, while the printer is idle; the other screens are
// read after it and must agree with the amounts sellAndPay typed.
TEST_F(StatusEndToEnd, TheStatusScreensShowWhatTheReceiptMade) {
    // Queued before backToMainWindow, so a question asked on the way finds its answer. The take
    // after it drops what was logged, or the first expectNoBox would fail.
    dialogs.confirmAnswers.push_back(Dialogs::Answer::No);
    backToMainWindow();
    dialogs.take();

    QWidget* printerStatus = open("printerStatusAction", "PrinterStatusDialog");
    clickOn(printerStatus, "statusButton");
    expectNoBox("printer status");
    EXPECT_EQ(text(printerStatus, "stateNumberEdit"), "000");
    EXPECT_EQ(text(printerStatus, "stateEdit"), "livre");
    clickOn(printerStatus, "closeButton");

    backToMainWindow();
    sellAndPay();

    // Tax rates: the amounts and taxes of the two rates sold, and the export lists them.
    const QString icms =
        QString("0)   T      17,00%") + QString(13, u' ') + "10,00" + QString(12, u' ') + "1,70";
    // 5% of 20,00 is 1,00, as 17% of 10,00 is 1,70 in the line above. Amounts fill 18 columns and
    // taxes 16, so a longer number takes fewer blanks.
    const QString issqn =
        QString("4)   S      05,00%") + QString(13, u' ') + "20,00" + QString(12, u' ') + "1,00";
    QWidget* rates = open("taxRateStatusAction", "TaxRateStatusDialog");
    clickOn(rates, "statusButton");
    expectNoBox("tax-rate status");
    const QStringList rateLines = lines(rates, "taxRatesText");
    ASSERT_EQ(rateLines.size(), 3 + 16);
    EXPECT_EQ(rateLines[3], icms);
    EXPECT_EQ(rateLines[7], issqn);
    dialogs.saveAnswers.push_back("ECFaliqs.txt");
    clickOn(rates, "saveButton");
    dialogs.take();
    QFile exported("ECFaliqs.txt");
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QStringList exportedLines = cp1252::decode(exported.readAll()).split("\r\n");
    ASSERT_EQ(exportedLines.size(), 2 + 19 + 1 + 1);
    EXPECT_EQ(exportedLines[0], QString::fromUtf8("######## Relação de Alíquotas ########"));
    EXPECT_EQ(exportedLines[2 + 3], icms);
    EXPECT_EQ(exportedLines[2 + 7], issqn);
    clickOn(rates, "okButton");

    // Payment types: what each one received.
    QWidget* payments = open("paymentStatusAction", "PaymentStatusDialog");
    clickOn(payments, "statusButton");
    expectNoBox("payment-type status");
    const QStringList paymentLines = lines(payments, "paymentTypesText");
    ASSERT_EQ(paymentLines.size(), 2 + 20);
    EXPECT_EQ(paymentLines[2].mid(17, 8), "Dinheiro");
    EXPECT_EQ(paymentLines[2].right(20).trimmed(), "20,00");
    EXPECT_EQ(paymentLines[3].right(20).trimmed(), "10,00");

    // The receipt screen afterwards: no receipt open, the grand total grown by the sale.
    QWidget* receipt = open("receiptStatusAction", "ReceiptStatusDialog");
    clickOn(receipt, "statusButton");
    expectNoBox("receipt status after the sale");
    EXPECT_EQ(text(receipt, "documentKindEdit"), "2 = fora de cupom");
    EXPECT_EQ(text(receipt, "grandTotalEdit").trimmed(), "30,00");

    // The current user's grand total, the equipment and the change totalizer of the day.
    dialogs.inputAnswers.push_back(QString("1"));
    QWidget* user = open("userStatusAction", "UserStatusDialog");
    clickOn(user, "statusButton");
    EXPECT_EQ(dialogs.take().size(), 1); // the question for the user number only
    EXPECT_EQ(text(user, "grandTotalEdit").trimmed(), "30,00");
    // The field keeps its full width of 22 characters although the amount needs only five.
    EXPECT_EQ(text(user, "grandTotalEdit").size(), 22);

    QWidget* equipment = open("equipmentStatusAction", "EquipmentStatusDialog");
    clickOn(equipment, "statusButton");
    expectNoBox("equipment status");
    EXPECT_EQ(text(equipment, "versionEdit"), "0301");
    EXPECT_EQ(text(equipment, "serialNumberEdit").size(), 9);

    QWidget* change = open("changeStatusAction", "ChangeStatusDialog");
    clickOn(change, "statusButton");
    expectNoBox("change status");
    EXPECT_EQ(text(change, "descriptionEdit").trimmed(), "TROCO");
    EXPECT_EQ(text(change, "accumulatedEdit").trimmed(), "0,00");
}

// A failed reading must end at once: one error box, the error explained in the text, and a dialog
// that can still be used.
TEST_F(StatusEndToEnd, ThePrinterOffLineStopsATableReadingAtItsFirstPosition) {
    dialogs.confirmAnswers.push_back(Dialogs::Answer::No);
    backToMainWindow();
    dialogs.take();
    QFile panel("tarvik_controle.txt"); // what `tarvikctl linha off` writes
    ASSERT_TRUE(panel.open(QIODevice::WriteOnly));
    panel.write("fora_de_linha=1\n");
    // Closing flushes the buffered write; without it the setting might not be on disk when the
    // button is clicked.
    panel.close();

    QWidget* documents = open("nonFiscalStatusAction", "NonFiscalStatusDialog");
    clickOn(documents, "statusButton");
    // Exactly one box: a loop that went on after the failure would log one for each further
    // position.
    EXPECT_EQ(dialogs.take(),
              QStringList({QString::fromUtf8("message: Ocorreu o erro de número 004")}));
    const QStringList upper = lines(documents, "documentsText");
    // Two heading lines, then the error line at index 2 and six lines of explanation. The
    // totalizers box below stays at two lines because its table is never reached.
    ASSERT_EQ(upper.size(), 2 + 1 + 6);
    EXPECT_EQ(upper[2], QString::fromUtf8("Ocorreu o erro de número 004"));
    EXPECT_EQ(upper[4], "CAUSAS:");
    EXPECT_EQ(lines(documents, "totalizersText").size(), 2);
    EXPECT_TRUE(in<QPushButton>(documents, "okButton")->isEnabled());
}
