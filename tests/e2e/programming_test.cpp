/*
 * Programs a tax rate, a payment type, a non-fiscal receipt type and the clock through their
 * dialogs, then sells one item that uses the new rate and payment type. After each table is sent,
 * the printer's own status answers are read to confirm both the new entry and an old one that had
 * to survive. The sale comes last because it needs the entries made before it, and its totals and
 * the paper roll show that they took effect. Boxes are taken or checked as empty after each step,
 * so a refusal shows up where it happened.
 */
#include "tests/e2e/e2e.h"
#include "tests/programming/operator.h"

#include <QComboBox>
#include <QDateTime>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

using namespace operatorHands;

namespace {

// The box that ends a successful sending of a table, as the scripted dialogs record it: its kind,
// then its text.
const QString Finished = QString::fromUtf8("message: Processo terminado.");

// A cell without an item reads as empty, which differs from the "-" of a free position.
QString cell(QTableWidget* grid, int row, int column) {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->text() : QString();
}

} // namespace

class ProgrammingEndToEnd : public EndToEnd {
protected:
    // Chooses a programming command by its menu and caption and waits for its dialog.
    QWidget* open(const char* menu, const char* caption, const char* form) {
        // The caption alone is not enough, since three menus used here each have an item called
        // "Tabela"; the menu's title tells them apart. Titles must match in full, "&" included.
        QAction* chosen = nullptr;
        for (QMenu* m : window->findChildren<QMenu*>()) {
            if (m->title() != QString::fromUtf8(menu))
                continue;
            for (QAction* action : m->actions()) {
                if (action->text() == QString::fromUtf8(caption))
                    chosen = action;
            }
        }
        EXPECT_TRUE(chosen && pickFromMenu(chosen)) << caption;
        if (!chosen)
            return nullptr;
        QWidget* dialog = window->registry().find(form);
        EXPECT_TRUE(dialog && waitForActivation(dialog)) << form;
        return dialog;
    }
    // Does the work of the base class's open(), whose name is hidden here by the overload that
    // takes a menu and a caption.
    QWidget* openItem(const char* item, const char* form) {
        choose(item);
        QWidget* dialog = window->registry().find(form);
        EXPECT_TRUE(dialog && waitForActivation(dialog)) << form;
        return dialog;
    }
    // Accepts a null form, unlike the base version: the expectation fails and null comes back, so
    // a caller that uses the result must have checked the form.
    template <class T> static T* in(QWidget* form, const char* name) {
        auto* widget = form ? form->findChild<T*>(name) : nullptr;
        EXPECT_TRUE(widget) << name;
        return widget;
    }
    static void press(QWidget* form, const char* button) {
        QTest::mouseClick(in<QPushButton>(form, button), Qt::LeftButton);
    }
};

// Tables programmed from their grids and a clock set on a fresh printer show in its status
// answers and in the next receipt.
TEST_F(ProgrammingEndToEnd, NewTablesAndClockReachTheStatusAndTheNextReceipt) {
    dialogs.confirmAnswers.push_back(Dialogs::Answer::No);
    backToMainWindow();
    ASSERT_EQ(banner(), "livre");
    dialogs.take();

    // A tax rate at the first free position; the rates read back are sent again unchanged.
    QWidget* rates = open("Cadastrar alíquotas", "Tabela", "AllTaxRatesDialog");
    ASSERT_TRUE(rates);
    press(rates, "refreshButton");
    ASSERT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join(", ").toStdString();
    auto* rateGrid = in<QTableWidget>(rates, "ratesTable");
    // Grid rows run one ahead of the printer's positions: row 1 is position 0 and row 7 is
    // position 6, read back below with ecfStatusAliquotas(6). Column 1 holds the rate and column 2
    // its letter, and "-" marks a free position.
    EXPECT_EQ(cell(rateGrid, 1, 1) + cell(rateGrid, 1, 2), "17,00T");
    EXPECT_EQ(cell(rateGrid, 5, 1) + cell(rateGrid, 5, 2), "05,00S");
    EXPECT_EQ(cell(rateGrid, 7, 1), "-");
    ASSERT_NO_FATAL_FAILURE(typeInCell(rateGrid, 7, 1, "08,50"));
    ASSERT_NO_FATAL_FAILURE(typeInCell(rateGrid, 7, 2, "T"));
    press(rates, "sendButton");
    EXPECT_EQ(dialogs.take(), QStringList({Finished}));
    EXPECT_EQ(printer->ecfStatusAliquotas(6).field(1, 7), "1T08,50");
    // The whole grid was sent, so position 0 must come back as it was read.
    EXPECT_EQ(printer->ecfStatusAliquotas(0).field(1, 7), "1T17,00");

    // A payment type.
    QWidget* payments = open("Tabela de pagamentos", "Tabela", "AllPaymentTypesDialog");
    ASSERT_TRUE(payments);
    press(payments, "refreshButton");
    ASSERT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join(", ").toStdString();
    auto* payGrid = in<QTableWidget>(payments, "paymentTypesTable");
    EXPECT_EQ(cell(payGrid, 1, 1), "Dinheiro            ");
    EXPECT_EQ(cell(payGrid, 6, 1), "-");
    ASSERT_NO_FATAL_FAILURE(typeInCell(payGrid, 6, 1, "Vale Refeicao"));
    press(payments, "sendButton");
    EXPECT_EQ(dialogs.take(), QStringList({Finished}));
    const StatusText payType = printer->ecfStatusPayTypes(5);
    EXPECT_EQ(payType.field(2, 1), "S");
    // The answer pads names to 20 characters: the 13 of "Vale Refeicao" are followed by 7 spaces.
    EXPECT_EQ(payType.field(4, 20), "Vale Refeicao       ");
    EXPECT_EQ(printer->ecfStatusPayTypes(2).field(4, 20).trimmed(),
              QString::fromUtf8("Cartão de Crédito"));

    // A non-fiscal receipt type.
    QWidget* types = open("Tabela de comprovantes NFs", "Tabela", "AllNonFiscalDocumentsDialog");
    ASSERT_TRUE(types);
    press(types, "refreshButton");
    ASSERT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join(", ").toStdString();
    auto* typeGrid = in<QTableWidget>(types, "documentTypesTable");
    EXPECT_EQ(cell(typeGrid, 1, 1).trimmed(), "SANGRIA");
    EXPECT_EQ(cell(typeGrid, 4, 6) + cell(typeGrid, 4, 7), "S99");
    EXPECT_EQ(cell(typeGrid, 7, 1), "-");
    const char* newType[] = {"RECARGA CELULAR", "N", "N", "S", "N", "N", "00"};
    // Column 1 takes the name, columns 2 to 6 a flag each and column 7 a two-digit number. The
    // answer joins columns 2 to 7 from character 23 on, giving "NNSNN00"; columns 6 and 7
    // therefore start at 27, where "S99" is looked for in position 3.
    for (int column = 1; column <= 7; ++column)
        ASSERT_NO_FATAL_FAILURE(typeInCell(typeGrid, 7, column, newType[column - 1]));
    press(types, "sendButton");
    EXPECT_EQ(dialogs.take(), QStringList({Finished}));
    const StatusText docType = printer->ecfStatusDocsNFs(6);
    EXPECT_EQ(docType.field(2, 1), "S");
    EXPECT_EQ(docType.field(3, 20).trimmed(), "RECARGA CELULAR");
    EXPECT_EQ(docType.field(23, 7), "NNSNN00");
    EXPECT_EQ(printer->ecfStatusDocsNFs(3).field(27, 3), "S99"); // still linked to the receipt

    // The clock, twenty minutes on (or back, near midnight).
    QWidget* clock = open("&Programações", "Alterar data e hora", "DateTimeDialog");
    ASSERT_TRUE(clock);
    ASSERT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join(", ").toStdString();
    EXPECT_EQ(in<QLabel>(clock, "printerDateLabel")->text(),
              QDate::currentDate().toString(QStringLiteral("dd/MM/yy")));
    const QDateTime now = QDateTime::currentDateTime();
    QDateTime target = now.addSecs(20 * 60);
    // Keeps the target on today's date: at 23:50, twenty minutes on would be 00:10 tomorrow, so
    // 23:30 is used.
    if (target.date() != now.date())
        target = now.addSecs(-20 * 60);
    ASSERT_NO_FATAL_FAILURE(pick(in<QComboBox>(clock, "dayList"), target.toString("dd")));
    auto* months = in<QComboBox>(clock, "monthList");
    // The month's name comes from the list itself, where January is item 0, so the test does not
    // depend on its spelling.
    ASSERT_NO_FATAL_FAILURE(pick(months, months->itemText(target.date().month() - 1)));
    ASSERT_NO_FATAL_FAILURE(pick(in<QComboBox>(clock, "yearList"), target.toString("yyyy")));
    ASSERT_NO_FATAL_FAILURE(typeInto(in<QLineEdit>(clock, "hoursEdit"), target.toString("HH")));
    ASSERT_NO_FATAL_FAILURE(typeInto(in<QLineEdit>(clock, "minutesEdit"), target.toString("mm")));
    ASSERT_NO_FATAL_FAILURE(typeInto(in<QLineEdit>(clock, "secondsEdit"), target.toString("ss")));
    press(clock, "setClockButton");
    ASSERT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join(", ").toStdString();
    const StatusText receipt = printer->ecfStatusCupom(1);
    EXPECT_EQ(receipt.field(18, 8), target.toString(QStringLiteral("dd/MM/yy")));
    const QTime printerTime = QTime::fromString(receipt.field(12, 6), QStringLiteral("HHmmss"));
    ASSERT_TRUE(printerTime.isValid()) << receipt.field(12, 6).toStdString();
    // The printer's clock has run on since the target was worked out, so up to 59 seconds of
    // difference in either direction passes.
    EXPECT_LT(std::abs(target.time().secsTo(printerTime)), 60);

    // A sale at the new rate, paid with the new type.
    backToMainWindow();
    QWidget* itemSale = openItem("sellItemAction", "ItemSaleDialog");
    ASSERT_TRUE(itemSale);
    ASSERT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join(", ").toStdString();
    press(itemSale, "loadTaxRatesButton");
    // The list counts from 0 like the status answers, so the rate typed in grid row 7 is number 6;
    // the payment type from row 6 is likewise 05 below.
    ASSERT_NO_FATAL_FAILURE(chooseWithKeys(in<QComboBox>(itemSale, "taxRateList"),
                                           QString::fromUtf8("Alíquota 6 - 08,50% ICMS")));
    ASSERT_NO_FATAL_FAILURE(typeInto(in<QLineEdit>(itemSale, "descriptionEdit"), "CAFE TORRADO"));
    ASSERT_NO_FATAL_FAILURE(typeInto(in<QLineEdit>(itemSale, "unitPriceEdit"), "1000"));
    press(itemSale, "sellButton");
    ASSERT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join(", ").toStdString();

    QWidget* payment = openItem("payAction", "PaymentDialog");
    ASSERT_TRUE(payment);
    ASSERT_NO_FATAL_FAILURE(
        chooseWithKeys(in<QComboBox>(payment, "paymentTypeList"), QString::fromUtf8("Posição 05")));
    ASSERT_NO_FATAL_FAILURE(typeInto(in<QLineEdit>(payment, "amountEdit"), "1000"));
    press(payment, "okButton");
    ASSERT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join(", ").toStdString();
    QWidget* opera = openItem("finishSaleAction", "OperatorDialog");
    ASSERT_TRUE(opera);
    press(opera, "okButton");
    ASSERT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join(", ").toStdString();

    const StatusText rate = printer->ecfStatusAliquotas(6);
    // The item's 10,00 is the amount taxed at the new rate, and 8,50% of it gives the tax of 0,85.
    // The payment type's own total must also be 10,00.
    EXPECT_EQ(rate.field(8, 16).trimmed(), "10,00");
    EXPECT_EQ(rate.field(24, 14).trimmed(), "0,85");
    EXPECT_EQ(printer->ecfStatusPayTypes(5).field(25, 20).trimmed(), "10,00");
    const QString roll = paperRoll();
    for (const char* printed : {"CAFE TORRADO", "T08,50%", "Vale Refeicao"}) {
        SCOPED_TRACE(printed);
        EXPECT_TRUE(roll.contains(printed)) << roll.toStdString();
    }
    EXPECT_TRUE(roll.contains(target.toString(QStringLiteral("dd/MM/yy")))) << roll.toStdString();
}
