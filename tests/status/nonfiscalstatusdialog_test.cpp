/*
 * Checks the dialog that asks the printer for twenty non-fiscal document types, positions 0 to 19,
 * and writes each answer into two text boxes, one for the documents and one for their totals.
 * Answers are queued on the fixture's printer before the status button is clicked, and each
 * request takes the next one. An answer starting with "Erro:" ends the reading at that position.
 * The export tests then save whatever the boxes hold and compare the file byte for byte, so they
 * depend on the reading done just before.
 */
#include "status/nonfiscalstatusdialog.h"
#include "tests/status/statustexts.h"
#include "tests/status/tablefixture.h"

using namespace statustexts;

namespace {

// Names one of the dialog's two boxes for the fixture. The tests still pass a box name to texts()
// and box(), because both tables matter here.
struct Documents : TableFixture<NonFiscalStatusDialog> {
    Documents() : TableFixture("documentsText") {}

    // Both ends are included: calls(0, 0) is one line and calls(0, 19) is twenty.
    QStringList calls(int first, int last) {
        QStringList lines;
        for (int p = first; p <= last; ++p)
            lines << QStringLiteral("ecfStatusDocsNFs(%1)").arg(p);
        return lines;
    }
    // The answers serve positions 0, 1 and 2 in this order. The third is an error, so a reading
    // scripted this way makes three requests and shows two types.
    void scriptTwoTypesThenRefusal() {
        printer.willAnswer("ecfStatusDocsNFs",
                           document('S', "SANGRIA", "NNSNN", "00", "000003", "000000", "30,00"));
        printer.willAnswer("ecfStatusDocsNFs", document('S', "CONTA DE LUZ", "NNSSS", "01",
                                                        "000001", "000001", "45,00", "45,00"));
        printer.willAnswer("ecfStatusDocsNFs", "Erro: 115");
    }
};

// The first letter N marks a position with no document programmed. Its counters and amounts are
// zero, and its lines are expected in grey.
const QByteArray FreeType = document('N', "", "NNNNN", "00", "000000", "000000", "0,00");

} // namespace

TEST(NonFiscalStatus, ACompleteReadingFillsBothTables) {
    Documents f;
    EXPECT_EQ(f.form.objectName(), "nonFiscalStatusDialog");
    EXPECT_EQ(f.form.windowTitle(),
              QString::fromUtf8("Status dos documentos não fiscais programados"));
    // Without this flag the title bar offers no close button.
    EXPECT_FALSE(f.form.windowFlags() & Qt::WindowCloseButtonHint);
    f.open();
    EXPECT_TRUE(f.printer.calls.isEmpty());
    // These are the lines shown before any reading. Clicking the status button replaces them,
    // since the totals below are exactly two header lines plus twenty positions.
    EXPECT_EQ(f.texts("documentsText").size(), 10);
    EXPECT_EQ(f.texts("totalizersText").size(), 8);

    // Four queued answers serve positions 0 to 3. The standing answer set after them serves the
    // remaining sixteen.
    f.printer.willAnswer("ecfStatusDocsNFs",
                         document('S', "SANGRIA", "NNSNN", "00", "000003", "000000", "30,00"));
    f.printer.willAnswer("ecfStatusDocsNFs", FreeType);
    f.printer.willAnswer("ecfStatusDocsNFs", FreeType);
    f.printer.willAnswer("ecfStatusDocsNFs", document('S', "CNF VINCULADO", "NNSSS", "01", "000002",
                                                      "000000", "10,00"));
    f.printer.alwaysAnswer("ecfStatusDocsNFs",
                           document('S', "CNF CUPOM", "SSSNS", "99", "000000", "000000", "0,00"));
    std::vector<std::vector<bool>> buttons;
    // Runs during each request, which is the one moment when the locked state of the buttons can
    // be seen; after the click returns the reading is already over.
    f.printer.duringStatus = [&] {
        buttons.push_back(f.enabled({"okButton", "statusButton", "saveButton"}));
    };
    f.click("statusButton");

    EXPECT_EQ(f.printer.calls, f.calls(0, 19));
    EXPECT_EQ(buttons, std::vector(20, std::vector{false, false, false}));
    EXPECT_EQ(f.gauge()->value(), 200);
    const std::vector<ShownLine> upper = shownLines(f.box("documentsText"));
    const std::vector<ShownLine> lower = shownLines(f.box("totalizersText"));
    ASSERT_EQ(upper.size(), 22u);
    ASSERT_EQ(lower.size(), 22u);
    EXPECT_TRUE(upper[0].bold);
    EXPECT_TRUE(lower[0].bold);
    EXPECT_EQ(upper[1], (ShownLine{QString(23, u' '), "#000000", true}));
    EXPECT_EQ(lower[1], (ShownLine{QString(28, u' '), "#000000", true}));
    // Position p stands at index p + 2, after the two headers. The flags "NNSNN" are spread over
    // five columns, followed by the payment number and the two counters.
    EXPECT_EQ(upper[2], (ShownLine{"0)   S    SANGRIA               N N S N      N       00  "
                                   "000003 000000",
                                   "#000000", false}));
    // A free position: both lines grey, the document line with the prefix and the letter N.
    EXPECT_EQ(upper[3].text.left(6), "1)   N");
    EXPECT_EQ(upper[3].color, "#c0c0c0");
    EXPECT_EQ(lower[3].color, "#c0c0c0");
    // Linked to payment 01; linked to the fiscal receipt shows 99.
    EXPECT_EQ(upper[5].text.mid(45), "S       01  000002 000000");
    // "12)" takes two blanks where "0)" takes three, so the columns start at the same place for
    // one and two digits.
    EXPECT_EQ(upper[14].text.left(5), "12)  ");
    EXPECT_EQ(upper[14].text.mid(45, 10), "S       99");
    EXPECT_EQ(lower[21].text.size(), 80);
    EXPECT_EQ(lower[21].text.left(5), "19)  ");

    // "OK" empties the gauge and keeps both tables; a new reading starts the gauge from 0.
    f.click("okButton");
    EXPECT_FALSE(f.form.isVisible());
    EXPECT_EQ(f.gauge()->value(), 0);
    f.open();
    EXPECT_EQ(f.texts("documentsText").size(), 22);
    std::vector<int> gauge;
    // Replaces the callback that collected button states. The standing answer is still in force,
    // so the second reading needs no new script.
    f.printer.duringStatus = [&] { gauge.push_back(f.gauge()->value()); };
    f.click("statusButton");
    EXPECT_EQ(gauge.front(), 0);
}

TEST(NonFiscalStatus, ACommunicationFailureAtPositionZeroLeavesOnlyTheHeaders) {
    Documents f;
    f.open();
    f.printer.willAnswer("ecfStatusDocsNFs", "Erro: 004");
    f.click("statusButton");
    // A single request: after the error at position 0 the other nineteen positions are not asked.
    EXPECT_EQ(f.printer.calls, f.calls(0, 0));
    EXPECT_EQ(f.dialogs.take(),
              QStringList({QString::fromUtf8("message: Ocorreu o erro de número 004")}));
    const QStringList upper = f.texts("documentsText");
    // Two headers, the error line and six lines of explanation, with "CAUSAS:" two lines below the
    // error.
    ASSERT_EQ(upper.size(), 2 + 1 + 6);
    EXPECT_EQ(upper[2], QString::fromUtf8("Ocorreu o erro de número 004"));
    EXPECT_EQ(upper[4], "CAUSAS:");
    EXPECT_EQ(f.texts("totalizersText").size(), 2);
    EXPECT_EQ(f.gauge()->value(), 0);
    EXPECT_EQ(f.enabled({"okButton", "statusButton", "saveButton"}),
              (std::vector{true, true, true}));

    // An error number that is no number: the conversion box, and the buttons work again.
    f.printer.willAnswer("ecfStatusDocsNFs", "Erro: ?");
    f.click("statusButton");
    EXPECT_EQ(
        f.dialogs.take(),
        QStringList({QString::fromUtf8("message: Ocorreu o erro de número ?"),
                     QString::fromUtf8("conversionError: '?' não é um valor inteiro válido.")}));
    EXPECT_EQ(f.enabled({"okButton", "statusButton", "saveButton"}),
              (std::vector{true, true, true}));
}

TEST(NonFiscalStatus, ExportWritesBothTables) {
    Documents f;
    f.open();
    f.scriptTwoTypesThenRefusal();
    f.click("statusButton");
    EXPECT_EQ(f.printer.calls, f.calls(0, 2));
    EXPECT_EQ(f.dialogs.take(),
              QStringList({QString::fromUtf8("message: Ocorreu o erro de número 115")}));
    // The file name must be queued before the click, because the save box takes its answer while
    // the click is being handled.
    f.dialogs.saveAnswers.push_back("ECF_cnfs.cmd");
    f.click("saveButton");
    EXPECT_EQ(f.dialogs.take(),
              QStringList({QString::fromUtf8("save: Salvando comprovantes não fiscais|Arquivo "
                                             "texto (*.txt)|ECF_cnfs.cmd")}));
    // Compared as bytes, so encoding, line ends and trailing blanks all count.
    EXPECT_EQ(WorkingDirectory::read("ECF_cnfs.cmd"), fixture("ECF_cnfs.cmd"));
}

TEST(NonFiscalStatus, TheExportOfACompleteReadingHoldsBothTablesInOrder) {
    Documents f;
    f.open();
    f.printer.alwaysAnswer("ecfStatusDocsNFs", FreeType);
    f.click("statusButton");
    f.dialogs.saveAnswers.push_back("all.cmd");
    f.click("saveButton");
    const QList<QByteArray> lines = WorkingDirectory::read("all.cmd").split('\n');
    ASSERT_EQ(lines.size(), 1 + 1 + 22 + 3 + 22 + 1); // the last CR LF leaves an empty piece
    // The accented letters are single Latin-1 bytes, E7 and E3. Splitting at LF leaves the CR at
    // the end of each line.
    EXPECT_EQ(lines[0], "######## Rela\xE7\xE3o de Comprovantes n\xE3o fiscais ########\r");
    EXPECT_EQ(lines[1], "    \r");
    EXPECT_EQ(lines[24], "    \r");
    EXPECT_EQ(lines[25], "TOTALIZADORES:\r");
    EXPECT_EQ(lines[26], "    \r");
    // Four amounts, each right-aligned: 5 + 14 + 4 characters up to the first, then three times 15
    // + 4, which gives the 80 columns checked on screen.
    EXPECT_EQ(lines[48], "19)  " + QByteArray(14, ' ') + "0,00" + QByteArray(15, ' ') + "0,00" +
                             QByteArray(15, ' ') + "0,00" + QByteArray(15, ' ') + "0,00\r");
    EXPECT_EQ(lines[49], "");
}
