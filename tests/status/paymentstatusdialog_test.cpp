/*
 * Checks the dialog that reads twenty payment types from the printer, one request for each
 * position, and lists them in a single text box. The fixture's printer answers from a queue filled
 * before the click and records the calls, while a callback looks at buttons and gauge in the
 * middle of the reading. An error answer stops the reading, leaves the lines already shown in
 * place and gives the buttons back. The export saves the box as it stands, before or after a
 * reading.
 */
#include "status/paymentstatusdialog.h"
#include "tests/status/statustexts.h"
#include "tests/status/tablefixture.h"

using namespace statustexts;

namespace {

// Passes the name of the box to the fixture, so texts() and box() can be called without one in
// this file.
struct PaymentTypes : TableFixture<PaymentStatusDialog> {
    PaymentTypes() : TableFixture("paymentTypesText") {}

    // Both ends are included, so a reading that fails at position n is compared with calls(0, n),
    // which has n + 1 lines.
    QStringList calls(int first, int last) {
        QStringList lines;
        for (int p = first; p <= last; ++p)
            lines << QStringLiteral("ecfStatusPayTypes(%1)").arg(p);
        return lines;
    }
};

} // namespace

TEST(PaymentTypeStatus, ACompleteReadingListsEveryPositionGreyingTheInactiveOnes) {
    PaymentTypes f;
    EXPECT_EQ(f.form.objectName(), "paymentStatusDialog");
    EXPECT_EQ(f.form.windowTitle(), "Status das formas de pagamento");
    EXPECT_FALSE(f.form.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(f.gauge()->maximum(), 200);
    f.open();
    EXPECT_TRUE(f.printer.calls.isEmpty());
    EXPECT_EQ(f.texts().size(), 10);

    // Used once, for position 0. The standing answer then serves positions 1 to 19, all inactive.
    f.printer.willAnswer("ecfStatusPayTypes", payment('S', 'N', "Dinheiro", "12,30"));
    f.printer.alwaysAnswer("ecfStatusPayTypes", payment('N', 'N', "", "0,00"));
    std::vector<std::vector<bool>> buttons;
    std::vector<int> gauge;
    // Buttons and gauge are sampled during each request, since after the click they already show
    // the finished state.
    f.printer.duringStatus = [&] {
        buttons.push_back(f.enabled({"saveButton", "statusButton", "okButton"}));
        gauge.push_back(f.gauge()->value());
    };
    f.click("statusButton");

    EXPECT_EQ(f.printer.calls, f.calls(0, 19));
    EXPECT_EQ(buttons, std::vector(20, std::vector{false, false, false}));
    EXPECT_EQ(f.gauge()->value(), 200);
    EXPECT_EQ(f.enabled({"saveButton", "statusButton", "okButton"}),
              (std::vector{true, true, true}));
    const std::vector<ShownLine> lines = shownLines(f.box());
    ASSERT_EQ(lines.size(), 2u + 20u);
    EXPECT_EQ(lines[0].text,
              QString::fromUtf8("     Ativo?      Nome                Tem vínculo?   Montante"));
    EXPECT_EQ(lines[1].text, "   ");
    // The amount is right-aligned in 20 columns, here 15 blanks and "12,30". With 17 columns
    // before the name, 26 for it, the letter and 8 blanks, the line has 72.
    EXPECT_EQ(lines[2], (ShownLine{"0)     S         Dinheiro                  N" +
                                       QString(8, u' ') + QString(15, u' ') + "12,30",
                                   "#000000", false}));
    // Index 7 is position 5, because two header lines come first. The prefix is 17 characters wide
    // for "5)" and for "19)" alike.
    EXPECT_EQ(lines[7].text.left(17), "5)     N         ");
    EXPECT_EQ(lines[7].color, "#c0c0c0");
    EXPECT_EQ(lines[21].text.left(17), "19)    N         ");
    EXPECT_EQ(lines[21].text.size(), 72);

    // The gauge is never set back, not even by "OK".
    gauge.clear();
    f.click("statusButton");
    // The callback is still installed and the list was emptied, so these twenty values belong to
    // the second reading alone.
    EXPECT_EQ(gauge, std::vector(20, 200));
    f.click("okButton");
    EXPECT_FALSE(f.form.isVisible());
    EXPECT_EQ(f.gauge()->value(), 200);
}

// Covers an error at the first position, at the last one and in between. The explanation of causes
// is expected for 004 but not for 021.
TEST(PaymentTypeStatus, TheFirstErrorAnswerEndsTheReading) {
    struct {
        const char* label;
        // Position of the error answer, and so also the number of good answers queued before it.
        int failing;
        QByteArray answer;
        // Number of lines expected below the error line.
        int causes;
        // True when the text after "Erro:" cannot be converted, which adds a second box after the
        // message.
        bool conversion;
    } const cases[] = {
        {"communication failure at position 0", 0, "Erro: 004", 6, false},
        {"another error at position 19", 19, "Erro: 021", 0, false},
        {"an error number that is no number", 1, "Erro:", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        PaymentTypes f;
        f.open();
        for (int p = 0; p < c.failing; ++p)
            f.printer.willAnswer("ecfStatusPayTypes", payment('S', 'N', "Dinheiro", "0,00"));
        f.printer.willAnswer("ecfStatusPayTypes", c.answer);
        f.click("statusButton");

        EXPECT_EQ(f.printer.calls, f.calls(0, c.failing));
        // Skips the six characters of "Erro: " and takes up to three more: "Erro: 004" gives
        // "004". The bare "Erro:" has five characters, so the number is empty and the message ends
        // in a blank.
        const QString error = QString::fromUtf8("Ocorreu o erro de número ") +
                              QString::fromLatin1(c.answer.mid(6, 3));
        QStringList boxes{"message: " + error};
        if (c.conversion)
            boxes << QString::fromUtf8("conversionError: '' não é um valor inteiro válido.");
        EXPECT_EQ(f.dialogs.take(), boxes);
        const QStringList texts = f.texts();
        // Failing at 0 with six lines of causes gives 2 + 0 + 1 + 6 = 9 lines. Failing at 19
        // without them gives 22.
        ASSERT_EQ(texts.size(), 2 + c.failing + 1 + c.causes);
        EXPECT_EQ(texts[2 + c.failing], error);
        if (c.causes) {
            EXPECT_EQ(texts[2 + c.failing + 2], "CAUSAS:");
        }
        EXPECT_EQ(f.enabled({"saveButton", "statusButton", "okButton"}),
                  (std::vector{true, true, true}));
    }
}

TEST(PaymentTypeStatus, ExportWritesTheDisplayAsShown) {
    PaymentTypes f;
    f.open();
    f.dialogs.saveAnswers.push_back("ECF_pags.txt");
    f.click("saveButton");
    EXPECT_EQ(
        f.dialogs.take(),
        QStringList({"save: Salvando formas de pagamento|Arquivo texto (*.txt)|ECF_pags.txt"}));
    // Nothing has been read yet, so this file holds the text the box has on opening.
    EXPECT_EQ(WorkingDirectory::read("ECF_pags.txt"), fixture("ECF_pags_initial.txt"));

    f.printer.willAnswer("ecfStatusPayTypes", payment('S', 'N', "Dinheiro", "12,30"));
    // The name carries its accented letter as one Latin-1 byte, so the export is also checked
    // beyond ASCII.
    f.printer.willAnswer("ecfStatusPayTypes", payment('S', 'S', "Cart\xE3o", "0,00"));
    f.printer.willAnswer("ecfStatusPayTypes", payment('N', 'N', "", "0,00"));
    f.printer.willAnswer("ecfStatusPayTypes", "Erro: 004");
    f.click("statusButton");
    // Drops the box of the error that ended the reading; later calls of take() then return just
    // the boxes of the export.
    f.dialogs.take();
    f.dialogs.saveAnswers.push_back("ECF_pags.txt");
    f.click("saveButton");
    f.dialogs.take();
    EXPECT_EQ(WorkingDirectory::read("ECF_pags.txt"), fixture("ECF_pags.txt"));

    // A write that fails names the file and leaves the earlier export as it was.
    f.dialogs.saveAnswers.push_back("missing/ECF_pags.txt");
    f.click("saveButton");
    const QStringList boxes = f.dialogs.take();
    // The save box comes first and the error second. Index 1 is used below, so the count must
    // hold.
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_TRUE(boxes[1].startsWith("errorMessage: File I/O error.")) << boxes[1].toStdString();
    EXPECT_TRUE(boxes[1].contains("missing/ECF_pags.txt"));
}
