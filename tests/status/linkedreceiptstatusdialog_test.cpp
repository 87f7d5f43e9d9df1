/*
 * Runs the dialog that lists the thirty entries of pending linked receipts, with prepared printer
 * answers in place of a device. A click on the status button starts a reading that asks for one
 * entry per step and goes on by timer, so a test must let events run until the buttons are enabled
 * again. Each entry adds a display line and moves the gauge by 10. The tests cover complete
 * readings, error answers, reopening the dialog in the middle of a reading and saving the display
 * to a file.
 */
#include "status/linkedreceiptstatusdialog.h"
#include "tests/status/operator.h"
#include "tests/support/formfixture.h"
#include "tests/support/workdir.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

using operatorInput::click;

namespace {

QString digits(qint64 value, int width) {
    // The width is a minimum: shorter numbers get zeros in front, longer ones are not cut and
    // would shift the entry.
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// An entry of the pending table as the printer answers it: flag, payment type, amount and
// transaction value (17 digits, a comma, 2 digits), COO, "Pe" and the COO that cleared it.
QByteArray vinc(char flag, const char* payment, qint64 cents, qint64 transaction, const char* coo,
                const char* pe = "01", const char* issued = "000000") {
    // Amounts come in cents and are split by 100: 1250 becomes 12 and 50, written as
    // 00000000000000012,50. An entry has 1 + 2 + 20 + 20 + 6 + 2 + 6 = 57 characters, provided the
    // texts passed in have their full width.
    return (QString(QChar::fromLatin1(flag)) + QString::fromLatin1(payment) +
            digits(cents / 100, 17) + u',' + digits(cents % 100, 2) +
            digits(transaction / 100, 17) + u',' + digits(transaction % 100, 2) +
            QString::fromLatin1(coo) + QString::fromLatin1(pe) + QString::fromLatin1(issued))
        .toLatin1();
}

// An entry with nothing pending, which the fixture also gives as the standing answer.
const QByteArray Cleared = vinc('N', "00", 0, 0, "000000", "00");

// An entry of the non-fiscal document table: active flag, title, the four option flags, the
// linked flag and the link kind, then counters and totalizers.
QByteArray doc(char active, const char* title, char linked, const char* kind) {
    // 2 characters, 20 of title, 4 option flags, the linked flag, 2 of kind, 12 zeros for the
    // counters and 72 blanks for the totalizers make 113. A title over 20 characters would not be
    // cut.
    return QByteArray(" ") + active + QByteArray(title).leftJustified(20, ' ') + "NNNN" + linked +
           kind + QByteArray(12, '0') + QByteArray(72, ' ');
}

// The constructor sets standing answers, so a test queues only the entries that matter to it.
// Queued answers are used up first, in order, and the standing one serves the questions after
// them.
struct PendingLinks : FormFixture<LinkedReceiptStatusDialog> {
    WorkingDirectory dir;

    PendingLinks() {
        printer.alwaysAnswer("ecfStatusVincs", Cleared);
        printer.alwaysAnswer("ecfStatusDocsNFs", doc('N', "", 'N', "00"));
        setIntervals(0);
    }
    // The timers tick at once, so that a test waits only for the work itself.
    void setIntervals(int milliseconds) {
        for (const char* name : {"readTimer", "searchTimer", "correlationTimer"})
            timer(name)->setInterval(milliseconds);
    }
    QTimer* timer(const char* name) { return child<QTimer>(name); }
    QPushButton* button(const char* name) { return child<QPushButton>(name); }
    QProgressBar* gauge() { return child<QProgressBar>("searchProgress"); }
    QTextEdit* display() { return child<QTextEdit>("linkedReceiptsText"); }
    // The dialog disables its buttons while a step runs, so an enabled OK button marks the end of
    // the work.
    bool idle() { return button("okButton")->isEnabled(); }
    // Waits until the running step gave the buttons back.
    void finish() {
        // A failing ASSERT leaves just this function and not the test. Callers therefore wrap it
        // in ASSERT_NO_FATAL_FAILURE, which makes them stop too.
        ASSERT_TRUE(operatorInput::runUntil([this] { return idle(); }));
    }
    void read() {
        click(button("statusButton"));
        ASSERT_NO_FATAL_FAILURE(finish());
    }
    void issue() {
        click(button("autoIssueButton"));
        ASSERT_NO_FATAL_FAILURE(finish());
    }
    QStringList lines() {
        // Each display line is one text block. Even an empty document has one block, so the list
        // is not empty.
        QStringList all;
        for (QTextBlock b = display()->document()->begin(); b.isValid(); b = b.next())
            all << b.text();
        return all;
    }
    QTextCharFormat format(int line) {
        // Takes the format of the first piece of text as that of the whole line, so the line must
        // not be empty.
        const QTextBlock b = display()->document()->findBlockByNumber(line);
        return b.begin().fragment().charFormat();
    }
    QStringList buttonsEnabled() {
        QStringList enabled;
        for (const char* name : {"okButton", "statusButton", "saveButton", "autoIssueButton"})
            if (button(name)->isEnabled())
                enabled << name;
        return enabled;
    }
};

const QStringList AllButtons = {"okButton", "statusButton", "saveButton", "autoIssueButton"};
const QString Header = QString::fromUtf8(
    "   Pendente?  Pg     Valor Operação       Valor  Transação     COO    Pe  COOemt");
const QString Blanks23(23, u' ');
const QColor Silver(0xC0, 0xC0, 0xC0);

// Both ends are included: 0 to 29 gives thirty calls, in the order the printer must receive them.
QStringList calls(const char* function, int from, int to) {
    QStringList all;
    for (int i = from; i <= to; ++i)
        all << QStringLiteral("%1(%2)").arg(QLatin1String(function)).arg(i);
    return all;
}

QString clearedLine(int entry) {
    // The number and its bracket fill 7 columns and the rest 73, so the line is 80 wide for one
    // digit and for two.
    return QStringLiteral("%1)").arg(entry).leftJustified(7, u' ') +
           "N      00  00000000000000000,00  00000000000000000,00  000000  00  000000";
}

} // namespace

TEST(PendingLinks, TheDialogStartsWithItsInstructions) {
    PendingLinks f;
    EXPECT_EQ(f.form.objectName(), "linkedReceiptStatusDialog");
    EXPECT_EQ(f.form.windowTitle(), "Status de cupons vinculados pendentes");
    EXPECT_EQ(f.lines(),
              QStringList({"", "Para obter uma relação dos comprovantes não fiscais vinculados que",
                           "encontram-se pendentes na impressora, use o botão \"Obter STATUS\"", "",
                           "Para salvar estas informações em arquivo, use o botão \"Salvar\"", "",
                           "Use o botão \"OK\" para sair desta janela.", "",
                           "Obs.: Durante a pesquisa, os botões ficarão desabilitados."}));
    EXPECT_TRUE(f.display()->isReadOnly());
    EXPECT_EQ(f.button("statusButton")->text(), "Obter STATUS");
    EXPECT_TRUE(f.button("statusButton")->isDefault());
    EXPECT_EQ(f.button("autoIssueButton")->text(), "Emissão automática");
    EXPECT_EQ(f.button("saveButton")->text(), "Salvar");
    EXPECT_EQ(f.button("okButton")->text(), "OK");
    for (const char* name : {"readTimer", "searchTimer", "correlationTimer"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(f.timer(name)->isActive());
    }
    EXPECT_FALSE(f.form.windowFlags() & Qt::WindowCloseButtonHint);

    f.open();
    EXPECT_TRUE(f.printer.calls.isEmpty());
    // Thirty entries at 10 each.
    EXPECT_EQ(f.gauge()->maximum(), 300);
    EXPECT_EQ(f.gauge()->value(), 0);
    // Esc does not close it; OK does.
    QTest::keyClick(&f.form, Qt::Key_Escape);
    // A QDialog closes on Esc unless it handles the key itself, so this checks behaviour the
    // dialog has to add.
    EXPECT_TRUE(f.form.isVisible());
    click(f.button("okButton"));
    EXPECT_FALSE(f.form.isVisible());
}

TEST(PendingLinks, AReadingListsTheThirtyEntriesInColumns) {
    PendingLinks f;
    // Answers are handed out in the order they are queued, and the reading asks from 0 upwards, so
    // the loop index is the entry number.
    for (int entry = 0; entry < 30; ++entry)
        f.printer.willAnswer("ecfStatusVincs", entry == 3 ? vinc('S', "02", 1250, 10000, "000123")
                                               : entry == 12
                                                   ? vinc('S', "03", 123456789, 123456789, "004567")
                                                   : Cleared);
    f.open();
    // Clicks directly instead of calling read, which would wait for the end and miss the disabled
    // buttons.
    click(f.button("statusButton"));
    EXPECT_TRUE(f.buttonsEnabled().isEmpty()); // nothing else while the reading runs
    ASSERT_NO_FATAL_FAILURE(f.finish());

    EXPECT_EQ(f.printer.calls, calls("ecfStatusVincs", 0, 29));
    const QStringList lines = f.lines();
    ASSERT_EQ(lines.size(), 32);
    EXPECT_EQ(lines[0], Header);
    EXPECT_EQ(lines[1], Blanks23);
    EXPECT_TRUE(f.format(0).font().bold());
    EXPECT_EQ(lines[2], clearedLine(0));
    EXPECT_EQ(lines[2 + 3],
              "3)     S      02  00000000000000012,50  00000000000000100,00  000123  01  000000");
    EXPECT_EQ(lines[2 + 12],
              "12)    S      03  00000000001234567,89  00000000001234567,89  004567  01  000000");
    EXPECT_EQ(lines[2 + 29], clearedLine(29));
    for (int entry = 0; entry < 30; ++entry) {
        SCOPED_TRACE(entry);
        EXPECT_EQ(lines[2 + entry].size(), 80);
        const bool pending = entry == 3 || entry == 12;
        // Colour tells the operator what needs attention: black for pending entries, silver for
        // the others.
        EXPECT_EQ(f.format(2 + entry).foreground().color(), pending ? QColor(Qt::black) : Silver);
        EXPECT_FALSE(f.format(2 + entry).font().bold());
    }
    EXPECT_EQ(f.gauge()->value(), 300);
    EXPECT_EQ(f.buttonsEnabled(), AllButtons);
    EXPECT_TRUE(f.dialogs.shown.isEmpty());

    // A second reading in a row clears the display; the gauge stays full.
    click(f.button("statusButton"));
    EXPECT_EQ(f.gauge()->value(), 300);
    ASSERT_NO_FATAL_FAILURE(f.finish());
    // 32 lines again and not 64, so the second reading replaced the first. Its entries come from
    // the standing answer.
    EXPECT_EQ(f.lines().size(), 32);
}

TEST(PendingLinks, AnErrorAnswerStopsTheReadingWhereItCame) {
    struct Case {
        int entry;
        int lines; // header, blank line and the entries read before the error
        int gauge;
    } const cases[] = {{0, 0, 0}, {10, 12, 100}, {29, 31, 290}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        PendingLinks f;
        for (int entry = 0; entry < c.entry; ++entry)
            f.printer.willAnswer("ecfStatusVincs", Cleared);
        f.printer.willAnswer("ecfStatusVincs", "Erro: 143");
        f.open();
        f.read();
        // The call that brought the error is the last one: nothing is asked after it.
        EXPECT_EQ(f.printer.calls, calls("ecfStatusVincs", 0, c.entry));
        EXPECT_EQ(f.dialogs.take(), QStringList({"message: Ocorreu o erro de número 143"}));
        const QStringList lines = f.lines();
        ASSERT_EQ(lines.size(), c.lines + 1);
        EXPECT_EQ(lines.last(), "Ocorreu o erro de número 143");
        // With no entry read, c.lines - 1 would be -1.
        if (c.entry > 0) {
            EXPECT_EQ(lines[c.lines - 1], clearedLine(c.entry - 1));
        }
        EXPECT_EQ(f.gauge()->value(), c.gauge);
        EXPECT_EQ(f.buttonsEnabled(), AllButtons);
        for (const char* name : {"readTimer", "searchTimer", "correlationTimer"}) {
            SCOPED_TRACE(name);
            EXPECT_FALSE(f.timer(name)->isActive());
        }
    }
}

TEST(PendingLinks, ComingBackDuringAReadingDoesNotStartItAgain) {
    PendingLinks f;
    f.open();
    f.setIntervals(3600 * 1000); // the reading waits between entries until the test goes on
    click(f.button("statusButton"));
    ASSERT_TRUE(f.timer("readTimer")->isActive());
    f.open(); // to the main window and back
    // The click itself reads the first entry, hence 10. Opening the dialog again now must neither
    // empty the gauge nor ask the printer anew.
    EXPECT_EQ(f.gauge()->value(), 10);
    // A new interval also applies to a running timer, so the waiting reading goes on at once and
    // not after an hour.
    f.setIntervals(0);
    ASSERT_NO_FATAL_FAILURE(f.finish());
    EXPECT_EQ(f.printer.calls, calls("ecfStatusVincs", 0, 29));
    EXPECT_EQ(f.lines().size(), 32);
    EXPECT_EQ(f.gauge()->value(), 300);

    // Once idle, coming back empties the gauge.
    f.open();
    EXPECT_EQ(f.gauge()->value(), 0);
}

TEST(PendingLinks, SavingWritesTheDisplayBetweenTitleAndBlankLines) {
    PendingLinks f;
    f.open();
    f.dialogs.saveAnswers.push_back("antes.txt");
    click(f.button("saveButton"));
    // The recorded request holds the window title, the file filter and the suggested name, parted
    // by bars.
    EXPECT_EQ(f.dialogs.take(),
              QStringList({"save: Salvando comprovantes vinculados pendentes|Arquivo texto "
                           "(*.txt)|ECFvincs.txt"}));
    // The name the operator gave is used, not the suggested one. Bytes are Windows-1252, and some
    // literals are split after \xF5 because the e that follows would be read as another hex digit.
    EXPECT_EQ(WorkingDirectory::read("antes.txt"),
              "######## Rela\xE7\xE3o de Comprovantes vinculados pendentes ########\r\n"
              "    \r\n"
              "\r\n"
              "Para obter uma rela\xE7\xE3o dos comprovantes n\xE3o fiscais vinculados que\r\n"
              "encontram-se pendentes na impressora, use o bot\xE3o \"Obter STATUS\"\r\n"
              "\r\n"
              "Para salvar estas informa\xE7\xF5"
              "es em arquivo, use o bot\xE3o \"Salvar\"\r\n"
              "\r\n"
              "Use o bot\xE3o \"OK\" para sair desta janela.\r\n"
              "\r\n"
              "Obs.: Durante a pesquisa, os bot\xF5"
              "es ficar\xE3o desabilitados.\r\n"
              "    \r\n");

    // Queues entry 0 alone. The other 29 come from the standing answer, which is why the loop
    // below starts at 1.
    f.printer.willAnswer("ecfStatusVincs", vinc('S', "02", 1250, 10000, "000123"));
    f.read();
    f.dialogs.saveAnswers.push_back("ECFvincs.txt");
    click(f.button("saveButton"));
    QByteArray expected = "######## Rela\xE7\xE3o de Comprovantes vinculados pendentes ########\r\n"
                          "    \r\n"
                          "   Pendente?  Pg     Valor Opera\xE7\xE3o       Valor  Transa\xE7\xE3o"
                          "     COO    Pe  COOemt\r\n" +
                          QByteArray(23, ' ') + "\r\n" +
                          "0)     S      02  00000000000000012,50  00000000000000100,00  000123  "
                          "01  000000\r\n";
    for (int entry = 1; entry < 30; ++entry)
        expected += clearedLine(entry).toLatin1() + "\r\n";
    expected += "    \r\n";
    EXPECT_EQ(WorkingDirectory::read("ECFvincs.txt"), expected);

    // The operator cancels: nothing is written.
    const QStringList files = QDir::current().entryList(QDir::Files);
    // An empty name stands for a cancelled file dialog.
    f.dialogs.saveAnswers.push_back("");
    click(f.button("saveButton"));
    EXPECT_EQ(QDir::current().entryList(QDir::Files), files);
    // Drops the requests recorded so far, so that the next take holds just the blocked save.
    f.dialogs.take();

    // A file that cannot be written is named, and an earlier file is left as it was.
    WorkingDirectory::blockWithDirectory("bloqueado.txt");
    f.dialogs.saveAnswers.push_back("bloqueado.txt");
    click(f.button("saveButton"));
    const QStringList shown = f.dialogs.take();
    // The request for a name and then the error. The check also guards the index 1 used below.
    ASSERT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown[1].startsWith("errorMessage: File I/O error.")) << shown[1].toStdString();
    EXPECT_TRUE(shown[1].contains("bloqueado.txt")) << shown[1].toStdString();
    EXPECT_EQ(WorkingDirectory::read("ECFvincs.txt"), expected);
}
