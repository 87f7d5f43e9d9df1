/*
 * Drives the program's menus and dialogs against the virtual printer, then checks the display, the
 * boxes raised and the files written. Sales are made straight on the printer object, while linked
 * receipts, Z reductions and memory readings go through the windows. Each test first answers the
 * port question and takes that box away, so that later checks see only their own boxes. The steps
 * build on one printer's state, so their order matters.
 */
#include "tests/e2e/e2e.h"
#include "tests/support/popups.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

namespace {

// A null button records a fatal failure but ends only this helper; the calling test goes on to its
// next line.
void click(QAbstractButton* button) {
    ASSERT_TRUE(button);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

void typeOver(QLineEdit* edit, const QString& text) {
    ASSERT_TRUE(edit);
    edit->setFocus();
    // Selects the old text first, so that the typed keys replace it instead of joining it.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, text);
}

// Lets the dialog's timers run until its buttons come back.
bool runUntilIdle(QWidget* form) {
    auto* ok = form->findChild<QPushButton*>("okButton");
    QElapsedTimer clock;
    clock.start();
    // The 60-second limit turns a stuck dialog into a false result instead of a hung test. A
    // button still enabled on entry ends the wait at once, so the click before this call must
    // already have disabled it.
    while (!ok->isEnabled() && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return ok->isEnabled();
}

// Gives one string per text block, blank lines included, so an index in the list is a display line
// counted from 0.
QStringList displayLines(QWidget* form) {
    QStringList lines;
    const QTextDocument* text = form->findChild<QTextEdit*>("linkedReceiptsText")->document();
    for (QTextBlock b = text->begin(); b.isValid(); b = b.next())
        lines << b.text();
    return lines;
}

} // namespace

class LinkedEndToEnd : public EndToEnd {
protected:
    // Chooses the menu item with this caption and waits for the dialog it opens.
    QWidget* open(const QString& caption, const char* form) {
        // The last action found wins when captions repeat; with no match the test is marked failed
        // and the caller gets null.
        QAction* chosen = nullptr;
        for (QAction* action : window->findChildren<QAction*>())
            if (action->text() == caption)
                chosen = action;
        EXPECT_TRUE(chosen && pickFromMenu(chosen)) << caption.toStdString();
        if (!chosen)
            return nullptr;
        QWidget* dialog = window->registry().find(form);
        EXPECT_TRUE(dialog && waitForActivation(dialog)) << form;
        return dialog;
    }
    // A fiscal receipt of one item paid with the credit card and finished with one linked
    // receipt owed against the whole receipt, which non-fiscal types of a printer fresh from the
    // box are linked to.
    void sellOnCard(const char* price) {
        ASSERT_EQ(printer->ecfImpCab(0), 0);
        ASSERT_EQ(printer->ecfVendaItem3d("7891234567895", "CAFE 500G", "1", price, 0, "UN", "2"),
                  0);
        // Pays exactly the item's price, so no balance or change is left: "1250" is 12,50 in both
        // calls.
        ASSERT_EQ(printer->ecfPagamento(0, "02", price, 0), 0);
        ASSERT_EQ(printer->ecfFimTransVinc("OPERADOR", "01"), 0);
    }
    // The Z reduction from the menu, confirmed; the boxes it raised.
    QStringList reductionZ() {
        backToMainWindow();
        choose("reductionZAction");
        QWidget* opera = window->registry().find("OperatorDialog");
        EXPECT_TRUE(waitForActivation(opera));
        clickButton(opera->findChild<QPushButton*>("okButton"));
        // An empty list means that no box came up; a refusal is an entry such as "errorReport:
        // 144". Boxes left by earlier steps would be returned too, so take them before calling.
        return dialogs.take();
    }
    // At interval 0 the timers fire as soon as the event loop is free, so the tests do not wait
    // out the dialog's usual pace. The click that starts the work comes after this.
    QWidget* pendingDialog() {
        backToMainWindow();
        QWidget* form = open("Status dos CNFs vinculados", "LinkedReceiptStatusDialog");
        if (form)
            for (const char* name : {"readTimer", "searchTimer", "correlationTimer"})
                form->findChild<QTimer*>(name)->setInterval(0);
        return form;
    }
};

TEST_F(LinkedEndToEnd, TheAutomaticIssueClearsThePendingReceiptsThatBlockedTheReduction) {
    dialogs.confirmAnswers.push_back(Dialogs::Answer::No);
    backToMainWindow();
    dialogs.take();
    sellOnCard("1250");
    sellOnCard("990");
    sellOnCard("10000");

    QWidget* vincs = pendingDialog();
    ASSERT_TRUE(vincs);
    click(vincs->findChild<QPushButton*>("statusButton"));
    ASSERT_TRUE(runUntilIdle(vincs));
    QStringList lines = displayLines(vincs);
    // Two lines come before the 30 entries, so entry n is lines[n + 2]. Three sales fill entries 0
    // to 2 with their amounts ("990" shows as 9,90), and the N at entry 3 shows that nothing more
    // is pending.
    ASSERT_EQ(lines.size(), 32);
    EXPECT_TRUE(lines[2].startsWith("0)     S      99  00000000000000012,50"))
        << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith("1)     S      99  00000000000000009,90"))
        << lines[3].toStdString();
    EXPECT_TRUE(lines[4].startsWith("2)     S      99  00000000000000100,00"))
        << lines[4].toStdString();
    EXPECT_TRUE(lines[5].startsWith("3)     N")) << lines[5].toStdString();
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join(", ").toStdString();

    // The day cannot close while they are pending.
    EXPECT_EQ(reductionZ(), QStringList({"errorReport: 144"}));

    vincs = pendingDialog();
    click(vincs->findChild<QPushButton*>("autoIssueButton"));
    ASSERT_TRUE(runUntilIdle(vincs));
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join(", ").toStdString();
    lines = displayLines(vincs);
    EXPECT_EQ(lines.mid(lines.size() - 3),
              QStringList({"Operação concluída.", "Foram emitidos 3 comprovantes",
                           "Todas as pendências foram eliminadas com sucesso"}))
        << lines.join("\n").toStdString();
    const QString roll = paperRoll();
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(roll.contains(QStringLiteral("Cupom (%1) emitido pelo CALVORA").arg(n)))
            << roll.toStdString();

    // Nothing is pending any more.
    click(vincs->findChild<QPushButton*>("statusButton"));
    ASSERT_TRUE(runUntilIdle(vincs));
    lines = displayLines(vincs);
    ASSERT_EQ(lines.size(), 32);
    // Character 7 holds the state letter: in entry 0, "0)" and five spaces fill characters 0 to 6.
    for (int entry = 0; entry < 30; ++entry)
        EXPECT_EQ(lines[2 + entry].mid(7, 1), "N") << lines[2 + entry].toStdString();
    click(vincs->findChild<QPushButton*>("okButton"));

    EXPECT_TRUE(reductionZ().isEmpty());
}

TEST_F(LinkedEndToEnd, AFiscalMemoryReadingByRangeIntoAFileListsBothReductions) {
    dialogs.confirmAnswers.push_back(Dialogs::Answer::No);
    backToMainWindow();
    dialogs.take();
    ASSERT_EQ(printer->ecfImpCab(0), 0);
    // Two at 1,50 make the 3,00 paid below, and the final "00" leaves no linked receipt owed that
    // would block the reduction.
    ASSERT_EQ(printer->ecfVendaItem3d("1", "PAO", "2", "150", 0, "UN", "2"), 0);
    ASSERT_EQ(printer->ecfPagamento(0, "00", "300", 0), 0);
    ASSERT_EQ(printer->ecfFimTransVinc("OPERADOR", "00"), 0);
    ASSERT_TRUE(reductionZ().isEmpty());
    // The next day, what `tarvikctl dia seguinte` writes; a day without movement closes too.
    QFile panel("tarvik_controle.txt");
    ASSERT_TRUE(panel.open(QIODevice::WriteOnly));
    panel.write("dias_avancados=1\n");
    // Closing flushes the line to disk before the next reduction runs.
    panel.close();
    ASSERT_TRUE(reductionZ().isEmpty());

    backToMainWindow();
    QWidget* reading = open("Leitura da Memória Fiscal", "FiscalMemoryDialog");
    ASSERT_TRUE(reading);
    click(reading->findChild<QRadioButton*>("fileByReductionOption"));
    typeOver(reading->findChild<QLineEdit*>("firstReductionEdit"), "1");
    typeOver(reading->findChild<QLineEdit*>("lastReductionEdit"), "2");
    typeOver(reading->findChild<QLineEdit*>("fileNameEdit"), "MEMORIA.TXT");
    click(reading->findChild<QPushButton*>("executeButton"));
    EXPECT_EQ(dialogs.take(), QStringList({"message: Operação concluída."}));
    QFile file("MEMORIA.TXT");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(file.readAll());
    EXPECT_TRUE(text.contains("Z 0001")) << text.toStdString();
    EXPECT_TRUE(text.contains("Z 0002")) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression("REDUCOES NO PERIODO +0002")))
        << text.toStdString();

    // Reductions the fiscal memory does not hold are the printer's to refuse.
    typeOver(reading->findChild<QLineEdit*>("firstReductionEdit"), "5");
    typeOver(reading->findChild<QLineEdit*>("lastReductionEdit"), "9");
    click(reading->findChild<QPushButton*>("executeButton"));
    EXPECT_EQ(dialogs.take(), QStringList({"errorReport: 97"}));

    // So are dates without reductions (the defaults lie years back) and a file it cannot write.
    click(reading->findChild<QRadioButton*>("fileByDateOption"));
    click(reading->findChild<QPushButton*>("executeButton"));
    EXPECT_EQ(dialogs.take(), QStringList({"errorReport: 82"}));
    click(reading->findChild<QRadioButton*>("fileByReductionOption"));
    // The last reduction was left at 9. The range 1 to 9 does hold reductions, unlike 5 to 9, so
    // the error now comes from the missing folder.
    typeOver(reading->findChild<QLineEdit*>("firstReductionEdit"), "1");
    typeOver(reading->findChild<QLineEdit*>("fileNameEdit"), "SEMPASTA/MF.TXT");
    click(reading->findChild<QPushButton*>("executeButton"));
    EXPECT_EQ(dialogs.take(), QStringList({"errorReport: 89"}));
    EXPECT_FALSE(QFile::exists("SEMPASTA/MF.TXT"));
}
