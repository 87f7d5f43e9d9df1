#include "driver/paytypestatus.h"
#include "tests/e2e/e2e.h"
#include "tests/support/operatorinput.h"
#include "tests/support/popups.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

namespace {

QString amountOf(const StatusText& payType) {
    return paymentstatus::decode(payType).amount.trimmed();
}

} // namespace

// The non-fiscal receipts, the transfer and the document functions, each from its menu command,
// against the virtual printer; each document ends up on the paper roll.
class DocumentsEndToEnd : public EndToEnd {
protected:
    void expectNoBox() {
        EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join(", ").toStdString();
        dialogs.shown.clear();
    }
    // What the operator runs beside the program to act on the printer's panel.
    static void panel(const QStringList& command) {
        ASSERT_EQ(QProcess::execute(QStringLiteral(TARVIKCTL_PATH), command), 0)
            << command.join(' ').toStdString();
    }
    // "Finaliza venda" with the operator confirmation's OK, with this count of linked receipts.
    void finish(const char* linkedCount = "00") {
        backToMainWindow();
        QWidget* opera = open("finishSaleAction", "OperatorDialog");
        ASSERT_NO_FATAL_FAILURE(retype(in<QLineEdit>(opera, "linkCountEdit"), linkedCount));
        clickOn(opera, "okButton");
        expectNoBox();
    }
};

TEST_F(DocumentsEndToEnd, NonFiscalReceiptsTransferAuthenticationAndCheque) {
    dialogs.confirmAnswers.push_back(Dialogs::Answer::No); // the port question
    backToMainWindow();
    ASSERT_EQ(banner(), "livre");
    dialogs.take();

    // A fiscal receipt of 100,00: 30,00 in cash, 70,00 on the credit card; finished with one
    // linked receipt owed, against the receipt as a whole (non-fiscal type 03 is linked so).
    QWidget* itemSale = open("sellItemAction", "ItemSaleDialog");
    ASSERT_NO_FATAL_FAILURE(retype(in<QLineEdit>(itemSale, "descriptionEdit"), "TELEVISOR"));
    ASSERT_NO_FATAL_FAILURE(retype(in<QLineEdit>(itemSale, "unitPriceEdit"), "10000"));
    ASSERT_TRUE(pickFromList(in<QComboBox>(itemSale, "taxRateList"), 0));
    clickOn(itemSale, "sellButton");
    expectNoBox();
    QWidget* payment = open("payAction", "PaymentDialog");
    ASSERT_NO_FATAL_FAILURE(retype(in<QLineEdit>(payment, "amountEdit"), "3000"));
    clickOn(payment, "okButton");
    ASSERT_TRUE(pickFromList(in<QComboBox>(payment, "paymentTypeList"), 2));
    ASSERT_NO_FATAL_FAILURE(retype(in<QLineEdit>(payment, "amountEdit"), "7000"));
    clickOn(payment, "okButton");
    expectNoBox();
    ASSERT_NO_FATAL_FAILURE(finish("01"));
    const StatusText owed = printer->ecfStatusVincs(0);
    ASSERT_EQ(owed.field(1, 3), "S99");
    const QString coo = owed.field(44, 6);

    // The linked receipt: a COO with nothing owed is refused (the header stays printed), then
    // the receipt's own COO goes through over that header.
    backToMainWindow();
    QWidget* linked = open("linkedReceiptAction", "LinkedReceiptDialog");
    ASSERT_NO_FATAL_FAILURE(retype(in<QLineEdit>(linked, "cooEdit"), "000999"));
    ASSERT_TRUE(pickFromList(in<QComboBox>(linked, "positionList"), 3));
    ASSERT_NO_FATAL_FAILURE(retype(in<QLineEdit>(linked, "amountEdit"), "7000"));
    clickOn(linked, "okButton");
    EXPECT_EQ(dialogs.take(), QStringList({"errorReport: 154"}));
    EXPECT_FALSE(linked->isVisible());
    backToMainWindow();
    linked = open("linkedReceiptAction", "LinkedReceiptDialog");
    ASSERT_NO_FATAL_FAILURE(retype(in<QLineEdit>(linked, "cooEdit"), coo));
    clickOn(linked, "okButton");
    EXPECT_EQ(dialogs.take(), QStringList({QString::fromUtf8("message: Concluído com sucesso!")}));
    backToMainWindow();
    EXPECT_EQ(banner(), QString::fromUtf8("em relatório"));
    ASSERT_NO_FATAL_FAILURE(finish());
    EXPECT_EQ(printer->ecfStatusVincs(0).field(1, 1), "N");

    // An unlinked non-fiscal receipt from the main menu: a sale without a type is refused, a
    // deposit ("SUPRIMENTO", type 01) is registered.
    backToMainWindow();
    QWidget* sale = open("nonFiscalSaleAction", "NonFiscalSaleDialog");
    expectNoBox();
    clickOn(sale, "submitButton");
    EXPECT_EQ(dialogs.take(), QStringList({"errorReport: 94"}));
    ASSERT_TRUE(pickFromList(in<QComboBox>(sale, "documentList"), 1));
    ASSERT_NO_FATAL_FAILURE(retype(in<QLineEdit>(sale, "descriptionEdit"), "TROCO INICIAL"));
    ASSERT_NO_FATAL_FAILURE(retype(in<QLineEdit>(sale, "amountEdit"), "5000"));
    clickOn(sale, "submitButton");
    expectNoBox();
    EXPECT_TRUE(sale->isVisible());
    ASSERT_NO_FATAL_FAILURE(finish());

    // A transfer of 10,00 from cash to cheque, the lists captured from the printer first.
    backToMainWindow();
    const QString cashBefore = amountOf(printer->ecfStatusPayTypes(0));
    ASSERT_EQ(cashBefore, "30,00");
    QWidget* transfer = open("transferPaymentAction", "TransferDialog");
    in<QTimer>(transfer, "captureTimer")->setInterval(10);
    clickOn(transfer, "captureButton");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return in<QPushButton>(transfer, "captureButton")->isEnabled(); }, 10000));
    expectNoBox();
    EXPECT_EQ(in<QComboBox>(transfer, "withdrawalList")->currentText(), "00 Dinheiro            ");
    EXPECT_EQ(in<QComboBox>(transfer, "depositList")->currentText(), "01 Cheque              ");
    ASSERT_NO_FATAL_FAILURE(retype(in<QLineEdit>(transfer, "amountEdit"), "5,00"));
    clickOn(transfer, "okButton"); // a comma: the printer refuses the amount
    EXPECT_EQ(
        dialogs.take(),
        QStringList({QString::fromUtf8("message: Verifique o valor do montante de transferência e "
                                       "certifique-se de que há, no mínimo, este valor na forma de "
                                       "pagamento de retirada"),
                     "errorReport: 70"}));
    ASSERT_NO_FATAL_FAILURE(retype(in<QLineEdit>(transfer, "amountEdit"), "1000"));
    clickOn(transfer, "okButton");
    expectNoBox();
    EXPECT_EQ(amountOf(printer->ecfStatusPayTypes(0)), "20,00");
    EXPECT_EQ(amountOf(printer->ecfStatusPayTypes(1)), "10,00");
    ASSERT_NO_FATAL_FAILURE(finish());

    // Authentication of the last document: refused with the slot empty, which closes the
    // dialog; accepted once a document is placed.
    backToMainWindow();
    QWidget* authentication = open("authenticateAction", "AuthenticationDialog");
    EXPECT_EQ(in<QLineEdit>(authentication, "authenticationEdit")->text().size(), 42);
    clickOn(authentication, "okButton");
    EXPECT_EQ(dialogs.take(), QStringList({"errorReport: 127"}));
    EXPECT_FALSE(authentication->isVisible());
    ASSERT_NO_FATAL_FAILURE(panel({"documento", "inserir"}));
    backToMainWindow();
    authentication = open("authenticateAction", "AuthenticationDialog");
    // The text proposed at this showing is the one printed (its time moves between showings).
    const QString proposal = in<QLineEdit>(authentication, "authenticationEdit")->text();
    EXPECT_EQ(proposal.size(), 42) << proposal.toStdString();
    clickOn(authentication, "okButton");
    expectNoBox();
    EXPECT_TRUE(authentication->isVisible());

    // Two cheques on the Belmar model, the second in its version 3.00 with the long date.
    const QString today = QDate::currentDate().toString("dd/MM/yyyy");
    ASSERT_NO_FATAL_FAILURE(panel({"cheque", "inserir"}));
    backToMainWindow();
    dialogs.confirmAnswers.push_back(Dialogs::Answer::Yes);
    QWidget* cheque = open("chequesAction", "ChequesDialog");
    EXPECT_EQ(dialogs.take(), QStringList({"confirm: Deseja preecher cheque na Belmar?"}));
    ASSERT_TRUE(pickFromList(in<QComboBox>(cheque, "bankList"), 37)); // 341
    ASSERT_NO_FATAL_FAILURE(retype(in<QLineEdit>(cheque, "amountEdit"), "12345"));
    ASSERT_NO_FATAL_FAILURE(retype(in<QLineEdit>(cheque, "payeeEdit"), "FULANO DE TAL"));
    clickOn(cheque, "okButton");
    expectNoBox();
    ASSERT_NO_FATAL_FAILURE(panel({"cheque", "retirar"})); // the filled cheque out, a new one in
    ASSERT_NO_FATAL_FAILURE(panel({"cheque", "inserir"}));
    QTest::keyClick(in<QCheckBox>(cheque, "version300Check"), Qt::Key_Space);
    ASSERT_NO_FATAL_FAILURE(retype(in<QLineEdit>(cheque, "amountEdit"), "99"));
    clickOn(cheque, "okButton");
    EXPECT_EQ(dialogs.take(), QStringList({"message: " + QString(today).remove('/')}));

    const QString roll = paperRoll();
    const QDate date = QDate::currentDate();
    for (const QString& printed : {
             QStringLiteral("TELEVISOR"),
             QStringLiteral("COMPROVANTE NAO FISCAL VINCULADO"),
             QStringLiteral("COO DO CUPOM FISCAL:") + QString(22, ' ') + coo,
             QStringLiteral("COMPROVANTE NAO FISCAL"),
             QStringLiteral("TROCO INICIAL"),
             QStringLiteral("TRANSFERENCIA ENTRE MEIOS DE PAGAMENTO"),
             QStringLiteral("Transferencia realizada pelo CALVORA3"),
             QStringLiteral("[AUTENTICACAO 1 COO:"),
             proposal,
             QStringLiteral("[CHEQUE] BANCO 341"),
             QStringLiteral("R$ 123,45"),
             QStringLiteral("PAGUE A FULANO DE TAL"),
             QStringLiteral("R$ 0,99"),
             QStringLiteral("NOVENTA E NOVE CENTAVOS"),
             QStringLiteral(" DE %1").arg(date.year()),
         })
        EXPECT_TRUE(roll.contains(printed)) << printed.toStdString() << "\n" << roll.toStdString();
    // Both cheques carry this year, not the century.
    EXPECT_EQ(roll.count(QStringLiteral("Vale Dourado, %1 DE ").arg(date.day())), 2)
        << roll.toStdString();
    EXPECT_EQ(roll.count(QStringLiteral(" DE %1\r\n").arg(date.year())), 2) << roll.toStdString();
}
