/*
 * Tests the dialog that reads the tax rates position by position into a rich-text table. Answers
 * are queued per printer call and used up in order, one for each position from 0, until position
 * 15 is read or an error answer ends the reading. A hook that runs inside each printer call lets a
 * test see the buttons and the gauge in mid-reading. The other tests cover the export of the
 * displayed text to a file and the ways to close the dialog.
 */
#include "status/taxratestatusdialog.h"
#include "tests/status/statustexts.h"
#include "tests/status/tablefixture.h"

using namespace statustexts;

namespace {

// Lower case, because the colors are compared with QColor::name(), which returns "#rrggbb" in
// lower case.
const QString Black = "#000000";
const QString Silver = "#c0c0c0";

struct TaxRates : TableFixture<TaxRateStatusDialog> {
    TaxRates() : TableFixture("taxRatesText") {}

    // Positions 0 and 1 programmed, 2 free, then the printer stops answering.
    void scriptThreePositionsThenOffLine() {
        printer.willAnswer("ecfStatusAliquotas", rate('T', "17,00", "123,45", "20,98"));
        printer.willAnswer("ecfStatusAliquotas", rate('S', "05,00", "1.000,00", "50,00"));
        printer.willAnswer("ecfStatusAliquotas", freeRate());
        printer.willAnswer("ecfStatusAliquotas", "Erro: 004");
    }
    // The calls expected for positions first to last, both included.
    QStringList calls(int first, int last) {
        QStringList lines;
        for (int p = first; p <= last; ++p)
            lines << QStringLiteral("ecfStatusAliquotas(%1)").arg(p);
        return lines;
    }
};

} // namespace

TEST(TaxRateStatus, ACompleteReadingListsEveryPositionGreyingTheFreeOnes) {
    TaxRates f;
    EXPECT_EQ(f.form.objectName(), "taxRateStatusDialog");
    EXPECT_EQ(f.form.windowTitle(), QString::fromUtf8("Status das alíquotas cadastradas"));
    EXPECT_FALSE(f.form.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(f.button("statusButton")->isDefault());
    EXPECT_EQ(f.gauge()->maximum(), 160);
    f.open();
    EXPECT_TRUE(f.printer.calls.isEmpty());
    EXPECT_EQ(f.texts().size(), 9);

    f.printer.willAnswer("ecfStatusAliquotas", rate('T', "17,00", "123,45", "20,98"));
    f.printer.alwaysAnswer("ecfStatusAliquotas", freeRate());
    // The hook fires before the position is answered, so each entry shows the state left by the
    // positions before it.
    std::vector<std::vector<bool>> buttonsDuringReading;
    std::vector<int> gaugeDuringReading;
    f.printer.duringStatus = [&] {
        buttonsDuringReading.push_back(f.enabled({"okButton", "statusButton", "saveButton"}));
        gaugeDuringReading.push_back(f.gauge()->value());
    };
    f.click("statusButton");

    EXPECT_EQ(f.printer.calls, f.calls(0, 15));
    EXPECT_EQ(buttonsDuringReading, std::vector(16, std::vector{false, false, false}));
    EXPECT_EQ(gaugeDuringReading.front(), 0);
    // Each position read adds 10: at the sixteenth call fifteen are done, which gives 150, and the
    // last one brings the gauge to 160.
    EXPECT_EQ(gaugeDuringReading.back(), 150);
    EXPECT_EQ(f.gauge()->value(), 160);
    EXPECT_EQ(f.enabled({"okButton", "statusButton", "saveButton"}),
              (std::vector{true, true, true}));
    EXPECT_TRUE(f.dialogs.shown.isEmpty());

    const std::vector<ShownLine> lines = shownLines(f.box());
    ASSERT_EQ(lines.size(), 3u + 16u);
    EXPECT_EQ(lines[0],
              (ShownLine{" Legenda para o Tipo:  (T = ICMS ou S = ISSQN)  ", Black, false}));
    EXPECT_EQ(lines[3],
              (ShownLine{"0)   T      17,00%            123,45           20,98", Black, false}));
    EXPECT_EQ(lines[4].text, "1)            ,  %              0,00            0,00");
    EXPECT_EQ(lines[4].color, Silver);
    EXPECT_EQ(lines[18].text.left(18), "15)           ,  %");
    EXPECT_EQ(lines[18].color, Silver);
    // Equal lengths show that a two-digit position number doesn't push the columns out of line.
    EXPECT_EQ(lines[18].text.size(), lines[3].text.size());

    // A second reading starts with the gauge full; "OK" hides the dialog and empties the gauge.
    gaugeDuringReading.clear();
    f.click("statusButton");
    // The gauge isn't reset when a reading starts, so all sixteen calls see the 160 left by the
    // first one.
    EXPECT_EQ(gaugeDuringReading, std::vector(16, 160));
    EXPECT_EQ(f.texts().size(), 19); // cleared first, not appended
    f.click("okButton");
    EXPECT_FALSE(f.form.isVisible());
    EXPECT_EQ(f.gauge()->value(), 0);
    f.open();
    EXPECT_EQ(f.texts().size(), 19); // the table is kept between showings
}

TEST(TaxRateStatus, TheFirstErrorAnswerEndsTheReading) {
    struct {
        const char* label;
        int failing;
        QByteArray answer;
        QStringList boxes;
        // How many lines of possible causes follow the error message in the table.
        int causes;
    } const cases[] = {
        {"communication failure at position 0",
         0,
         "Erro: 004",
         {QString::fromUtf8("message: Ocorreu o erro de número 004")},
         6},
        {"another error at position 5",
         5,
         "Erro: 115",
         {QString::fromUtf8("message: Ocorreu o erro de número 115")},
         0},
        {"an error number that is no number",
         2,
         "Erro: x4",
         {QString::fromUtf8("message: Ocorreu o erro de número x4"),
          QString::fromUtf8("conversionError: 'x4' não é um valor inteiro válido.")},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        TaxRates f;
        f.open();
        // Fills the positions before the failing one with good answers, so that the error arrives
        // exactly at c.failing.
        for (int p = 0; p < c.failing; ++p)
            f.printer.willAnswer("ecfStatusAliquotas", rate('T', "12,00", "1,00", "0,12"));
        f.printer.willAnswer("ecfStatusAliquotas", c.answer);
        f.click("statusButton");

        EXPECT_EQ(f.printer.calls, f.calls(0, c.failing));
        EXPECT_EQ(f.dialogs.take(), c.boxes);
        const QStringList texts = f.texts();
        // For the failure at position 5 that is 3 + 5 + 1 + 0 = 9 lines; at position 0 with its
        // six causes, 3 + 0 + 1 + 6 = 10.
        ASSERT_EQ(texts.size(), 3 + c.failing + 1 + c.causes);
        // mid(9) drops the "message: " tag of the recorded box: the table repeats the message's
        // own text.
        EXPECT_EQ(texts[3 + c.failing], c.boxes.front().mid(9));
        if (c.causes) {
            EXPECT_EQ(
                texts.last(),
                QString::fromUtf8("        - Verifique se a porta serial em uso está correta."));
        }
        // The failing position doesn't count: an error at position 5 leaves the gauge at 50.
        EXPECT_EQ(f.gauge()->value(), 10 * c.failing);
        // Never a screen with every button dead.
        EXPECT_EQ(f.enabled({"okButton", "statusButton", "saveButton"}),
                  (std::vector{true, true, true}));
    }
}

TEST(TaxRateStatus, ExportWritesTheDisplayAsShown) {
    TaxRates f;
    f.open();
    // Before any reading: the instructions.
    f.dialogs.saveAnswers.push_back("before.txt");
    f.click("saveButton");
    EXPECT_EQ(f.dialogs.take(),
              QStringList({QString::fromUtf8(
                  "save: Salvando alíquotas|Arquivo texto (*.txt)|ECFaliqs.txt")}));
    EXPECT_EQ(WorkingDirectory::read("before.txt"), fixture("ECFaliqs_initial.txt"));

    f.scriptThreePositionsThenOffLine();
    f.click("statusButton");
    // Discards the box of the scripted error, just as the take() after the save discards the file
    // prompt, so that the count at the end sees the cancelled prompt alone.
    f.dialogs.take();
    f.dialogs.saveAnswers.push_back("ECFaliqs.txt");
    f.click("saveButton");
    f.dialogs.take();
    EXPECT_EQ(WorkingDirectory::read("ECFaliqs.txt"), fixture("ECFaliqs.txt"));

    // Cancelling the save dialog writes nothing.
    f.dialogs.saveAnswers.push_back(QString());
    f.click("saveButton");
    EXPECT_EQ(f.dialogs.take().size(), 1);
    // The two files are before.txt and ECFaliqs.txt from the earlier saves.
    EXPECT_EQ(QDir::current().entryList(QDir::Files).size(), 2);
}

TEST(TaxRateStatus, AFailedExportNamesTheFileAndKeepsTheDialogUsable) {
    TaxRates f;
    f.open();
    // A directory under the file's name makes the write fail.
    WorkingDirectory::blockWithDirectory("ECFaliqs.txt");
    f.dialogs.saveAnswers.push_back(QDir::current().filePath("ECFaliqs.txt"));
    f.click("saveButton");
    const QStringList boxes = f.dialogs.take();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[1].startsWith("errorMessage: File I/O error.\n")) << boxes[1].toStdString();
    EXPECT_TRUE(boxes[1].contains(QDir::current().filePath("ECFaliqs.txt")));
    // What stood in the way must survive the failed export, contents included.
    EXPECT_TRUE(QFileInfo("ECFaliqs.txt/keep").isDir());
    EXPECT_EQ(f.enabled({"okButton", "statusButton", "saveButton"}),
              (std::vector{true, true, true}));
}

TEST(TaxRateStatus, OnlyOkClosesIt) {
    TaxRates f;
    f.open();
    QTest::keyClick(&f.form, Qt::Key_Escape);
    EXPECT_TRUE(f.form.isVisible());
    // A fatal failure inside tabTo would only leave that helper; the macro ends this test too.
    ASSERT_NO_FATAL_FAILURE(tabTo(f.button("okButton")));
    QTest::keyClick(f.button("okButton"), Qt::Key_Return);
    EXPECT_FALSE(f.form.isVisible());
}
