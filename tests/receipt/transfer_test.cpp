/*
 * Drives the payment transfer dialog with a scripted printer and recorded message boxes. A capture
 * asks the printer for one payment type per timer tick and fills both lists; OK then queries the
 * chosen positions and asks for the transfer. The tests compare the complete sequence of printer
 * calls and boxes, so an extra, missing or reordered call fails them. Printer answers are queued
 * beforehand, one for each expected query, with an optional standing answer for the queries that
 * follow.
 */
#include "driver/paytypestatus.h"
#include "receipt/transfer.h"
#include "receipt/transferdialog.h"
#include "tests/support/formfixture.h"
#include "tests/support/operatorinput.h"
#include "tests/support/popups.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

// A payment-type status answer: blank, active, linked, the name in 20, blank, the amount in 20.
QByteArray payType(const char* active, const char* linked, const char* name,
                   const char* amount = "0,00") {
    // The result is 44 characters: 3 + 20 + 1 + 20. For "Dinheiro" the name is followed by 12
    // blanks of padding, and "100,00" is preceded by 14. Nothing is cut, so a name or amount
    // longer than 20 would shift or lengthen the answer.
    return QByteArray(" ") + active + linked + QByteArray(name).leftJustified(20, ' ') + ' ' +
           QByteArray(amount).rightJustified(20, ' ');
}

// The three states the dialog tells apart: active without a link, active with a link, and not
// active.
const QByteArray Cash = payType("S", "N", "Dinheiro", "100,00");
const QByteArray Card = payType("S", "S", "Cartao de Credito");
const QByteArray Unused = payType("N", "N", "");

// The recorded call for the line printed after a transfer that returned 0; it is missing from the
// expected calls of the failed ones.
const QString Confirmation = R"(ecfImpLinha("Transferencia realizada pelo CALVORA3"))";

// Adds short access to the dialog's controls, looked up by object name, and a way to run a whole
// capture. Each test builds its own, so queued answers and recorded calls do not carry over.
struct Transfer : FormFixture<TransferDialog> {
    QComboBox* withdrawal() { return child<QComboBox>("withdrawalList"); }
    QComboBox* deposit() { return child<QComboBox>("depositList"); }
    QProgressBar* gauge() { return child<QProgressBar>("captureProgress"); }
    QTimer* timer() { return child<QTimer>("captureTimer"); }
    QPushButton* button(const char* name) { return child<QPushButton>(name); }
    // Timer, buttons, amount and gauge are checked together, because a capture changes them all
    // and has to restore them all, also when it ends on an error.
    bool idle() {
        return !timer()->isActive() && button("okButton")->isEnabled() &&
               button("cancelButton")->isEnabled() && button("captureButton")->isEnabled() &&
               edit("amountEdit")->isVisible() && child<QLabel>("amountLabel")->isVisible() &&
               !gauge()->isVisible();
    }
    // Starts a capture with ticks a little apart and waits for its end, noting what the screen
    // showed in between.
    void capture(QList<int>* gaugeSeen = nullptr) {
        // The interval is shortened before the click that starts the timer: at the design's 500
        // ms, twenty positions would take about 10 s, the whole waiting time allowed below. A
        // fatal failure here only leaves this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        timer()->setInterval(5);
        QTest::mouseClick(button("captureButton"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // The condition is evaluated once more after the timer has stopped, when the
                // controls are back to idle, so the checks apply only while it is active.
                if (gaugeSeen && timer()->isActive()) {
                    EXPECT_FALSE(button("okButton")->isEnabled());
                    EXPECT_FALSE(button("cancelButton")->isEnabled());
                    EXPECT_FALSE(button("captureButton")->isEnabled());
                    EXPECT_FALSE(edit("amountEdit")->isVisible());
                    EXPECT_TRUE(gauge()->isVisible());
                    // Only changes are noted, so the length of the list tells how often the gauge
                    // was seen to move, not how often it was polled.
                    if (gaugeSeen->isEmpty() || gaugeSeen->last() != gauge()->value())
                        gaugeSeen->append(gauge()->value());
                }
                return !timer()->isActive();
            },
            10000));
    }
    QStringList entries(QComboBox* list) {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
        return texts;
    }
};

// Both ends are included: 0 to 19 gives twenty calls, and 0 to 0 gives one.
QStringList statusCalls(int first, int last) {
    QStringList calls;
    for (int position = first; position <= last; ++position)
        calls << QStringLiteral("ecfStatusPayTypes(%1)").arg(position);
    return calls;
}

} // namespace

TEST(TransferTexts, AnEntryIsThePositionAndTheNameOrThreeDots) {
    // The name keeps its padding to 20 characters, so "Dinheiro" is followed by 12 blanks in the
    // entry. A blank in place of the active mark still shows the name. The answer " S" ends before
    // the name, which leaves just the position and a blank.
    struct Case {
        int position;
        QByteArray status;
        QString entry;
    } const cases[] = {
        {0, Cash, "00 Dinheiro            "},
        {9, Card, "09 Cartao de Credito   "},
        {12, Unused, "12 ..."},
        {19, payType("S", "N", "12345678901234567890"), "19 12345678901234567890"},
        // Only "N" marks a position not in use.
        {3, payType(" ", "N", "Ticket"), "03 Ticket              "},
        {4, " S", "04 "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(transfer::entry(c.position, paymentstatus::decode(StatusText(c.status))), c.entry)
            << c.status.constData();
    const QStringList initial = transfer::initialEntries();
    ASSERT_EQ(initial.size(), 20);
    EXPECT_EQ(initial.first(), "00");
    EXPECT_EQ(initial.last(), "19");
}

TEST(Transfer, StartsIdleWithPositionListsAndTheDesignAmount) {
    Transfer f;
    EXPECT_EQ(f.form.objectName(), "transferDialog");
    EXPECT_EQ(f.form.windowTitle(), QString::fromUtf8("Transferência de pagamento"));
    for (QComboBox* list : {f.withdrawal(), f.deposit()}) {
        EXPECT_TRUE(list->isEditable());
        EXPECT_EQ(f.entries(list), transfer::initialEntries());
        // This text is not one of the entries, so the lists start out showing something without
        // anything being chosen.
        EXPECT_EQ(list->currentText(), " ...");
    }
    EXPECT_EQ(f.edit("amountEdit")->text(), "000");
    EXPECT_EQ(f.edit("amountEdit")->maxLength(), 9);
    EXPECT_EQ(f.timer()->interval(), 500);
    EXPECT_TRUE(f.button("okButton")->isDefault());
    f.open();
    EXPECT_TRUE(f.idle());
    EXPECT_TRUE(f.printer.calls.isEmpty()); // nothing is read before the operator asks
}

// One position per tick, the screen alive in between: the gauge is seen moving while the buttons
// are off, and the lists end on the first two payment types.
TEST(Transfer, ACaptureReadsTheTwentyPositionsOnePerTick) {
    Transfer f;
    // Queued answers are used up in order before the standing one: positions 0 to 2 get these
    // three and the other seventeen are not in use.
    f.printer.willAnswer("ecfStatusPayTypes", Cash);
    f.printer.willAnswer("ecfStatusPayTypes", payType("S", "N", "Cheque"));
    f.printer.willAnswer("ecfStatusPayTypes", Card);
    f.printer.alwaysAnswer("ecfStatusPayTypes", Unused);
    f.open();
    QList<int> gaugeSeen;
    ASSERT_NO_FATAL_FAILURE(f.capture(&gaugeSeen));
    EXPECT_EQ(f.printer.calls, statusCalls(0, 19));
    // A loop that blocked the screen until the end would leave the gauge seen at one value at
    // most.
    EXPECT_GE(gaugeSeen.size(), 3) << "the screen was not refreshed between positions";
    EXPECT_TRUE(std::is_sorted(gaugeSeen.begin(), gaugeSeen.end()));
    EXPECT_EQ(f.gauge()->value(), 200);
    EXPECT_TRUE(f.idle());
    EXPECT_TRUE(f.dialogs.shown.isEmpty());

    QStringList expected = {"00 Dinheiro            ", "01 Cheque              ",
                            "02 Cartao de Credito   "};
    // The number is padded to two digits with a zero, so 3 gives "03 ...".
    for (int position = 3; position < 20; ++position)
        expected << QStringLiteral("%1 ...").arg(position, 2, 10, QLatin1Char('0'));
    EXPECT_EQ(f.entries(f.withdrawal()), expected);
    EXPECT_EQ(f.entries(f.deposit()), expected);
    EXPECT_EQ(f.withdrawal()->currentText(), expected[0]);
    EXPECT_EQ(f.deposit()->currentText(), expected[1]);

    // The first two payment types are ready to go.
    f.printer.calls.clear();
    // The recorded calls were cleared first, so the comparison below covers the transfer alone.
    // The two answers queued next take precedence over the standing "not in use", which would
    // bring up a warning.
    ASSERT_NO_FATAL_FAILURE(retype(f.edit("amountEdit"), "1000"));
    f.printer.willAnswer("ecfStatusPayTypes", Cash);
    f.printer.willAnswer("ecfStatusPayTypes", Cash);
    // Return in the amount field triggers OK, the default button. The amount goes out as typed,
    // while the list positions become the two-digit "00" and "01".
    QTest::keyClick(f.edit("amountEdit"), Qt::Key_Return);
    EXPECT_EQ(f.printer.calls, QStringList({"ecfStatusPayTypes(0)", "ecfStatusPayTypes(1)",
                                            R"(ecfPagTransfer("00","01","1000"))", Confirmation}));
}

TEST(Transfer, AnErrorAnswerEndsTheCaptureWithThePositionsReadSoFar) {
    struct Case {
        const char* name;
        // Also the number of positions read successfully: 7 means that 0 to 6 were answered and
        // seven entries remain. With 0 nothing was read, so the old entries and their text stay.
        int errorAt;
        QStringList entries; // of each list afterwards
        QString shown;       // the text each list shows
    } const cases[] = {
        {"at position 7",
         7,
         {"00 Dinheiro            ", "01 ...", "02 ...", "03 ...", "04 ...", "05 ...", "06 ..."},
         ""},
        {"at position 0: the lists are left as they were", 0, transfer::initialEntries(), " ..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transfer f;
        if (c.errorAt > 0)
            f.printer.willAnswer("ecfStatusPayTypes", Cash);
        // For 7 this queues positions 1 to 6 behind the first answer. For 0 neither the line above
        // nor this loop queues anything, and the first query already fails.
        for (int position = 1; position < c.errorAt; ++position)
            f.printer.willAnswer("ecfStatusPayTypes", Unused);
        f.printer.alwaysAnswer("ecfStatusPayTypes", "Erro: 143"); // the position that fails
        f.open();
        ASSERT_NO_FATAL_FAILURE(f.capture());
        // The failing position is the last one asked. The error is a standing answer, so a capture
        // that went on would show up as further calls.
        EXPECT_EQ(f.printer.calls, statusCalls(0, c.errorAt));
        EXPECT_EQ(f.dialogs.take(),
                  QStringList({QString::fromUtf8("message: Ocorreu o erro de número 143")}));
        EXPECT_TRUE(f.idle());
        for (QComboBox* list : {f.withdrawal(), f.deposit()}) {
            EXPECT_EQ(f.entries(list), c.entries);
            EXPECT_EQ(list->currentText(), c.shown);
        }
        // Nothing is chosen, so OK sends nothing.
        f.printer.calls.clear();
        // A combo box without a chosen entry has index -1, and the '0-1' quoted in the message is
        // that index with a zero in front. The conversion fails before the printer is asked
        // anything.
        QTest::mouseClick(f.button("okButton"), Qt::LeftButton);
        EXPECT_EQ(f.dialogs.take(), QStringList({QString::fromUtf8(
                                        "conversionError: '0-1' não é um valor inteiro válido.")}));
        EXPECT_TRUE(f.printer.calls.isEmpty());
    }
}

// Unlike an error at position 7, which leaves nothing chosen, one at position 19 comes when the
// lists already hold 19 entries, 00 to 18, and the choice of the first two is still made.
TEST(Transfer, AnErrorAtTheLastPositionStillChoosesTheFirstTwo) {
    Transfer f;
    f.printer.willAnswer("ecfStatusPayTypes", Cash);
    for (int position = 1; position < 19; ++position)
        f.printer.willAnswer("ecfStatusPayTypes", Unused);
    f.printer.alwaysAnswer("ecfStatusPayTypes", "Erro: 004");
    f.open();
    ASSERT_NO_FATAL_FAILURE(f.capture());
    EXPECT_EQ(f.printer.calls, statusCalls(0, 19));
    EXPECT_EQ(f.dialogs.take(),
              QStringList({QString::fromUtf8("message: Ocorreu o erro de número 004")}));
    EXPECT_EQ(f.withdrawal()->count(), 19);
    EXPECT_EQ(f.withdrawal()->currentIndex(), 0);
    EXPECT_EQ(f.deposit()->currentIndex(), 1);
    EXPECT_TRUE(f.idle());
}

// The tests of both payment types only inform; the transfer is asked for in every case.
TEST(Transfer, TestsBothTypesThenAlwaysAsksForTheTransfer) {
    // Each row is one press of OK. A withdrawal type that is inactive or whose status is refused
    // ends the tests, so the deposit is not queried, but the transfer is still requested.
    struct Case {
        const char* name;
        int from, to;
        const char* amount;
        // One answer per status query expected: rows that stop at the withdrawal queue one, the
        // others two.
        QList<QByteArray> answers;
        // What the transfer call returns. 0 leads to the confirmation line and any other value
        // here to an error report; 70 first brings a message about the amount. When the withdrawal
        // status is refused with 4 and the transfer returns 4 too, the report appears twice, once
        // for each.
        int32_t result;
        QStringList calls, boxes;
    } const cases[] = {
        {"made",
         9,
         12,
         "1000",
         {Cash, Cash},
         0,
         {"ecfStatusPayTypes(9)", "ecfStatusPayTypes(12)", R"(ecfPagTransfer("09","12","1000"))",
          Confirmation},
         {}},
        {"withdrawal not active",
         5,
         1,
         "1000",
         {Unused},
         139,
         {"ecfStatusPayTypes(5)", R"(ecfPagTransfer("05","01","1000"))"},
         {QString::fromUtf8("message: O pagamento de retirada não está ativo."),
          "errorReport: 139"}},
        {"deposit not active",
         0,
         7,
         "1000",
         {Cash, Unused},
         139,
         {"ecfStatusPayTypes(0)", "ecfStatusPayTypes(7)", R"(ecfPagTransfer("00","07","1000"))"},
         {QString::fromUtf8("message: O pagamento de depósito não está ativo."),
          "errorReport: 139"}},
        {"deposit linked",
         0,
         2,
         "500",
         {Cash, Card},
         0,
         {"ecfStatusPayTypes(0)", "ecfStatusPayTypes(2)", R"(ecfPagTransfer("00","02","500"))",
          Confirmation},
         {QString::fromUtf8("message: Existe um vínculo ao pagamento de depósito.\nSerá ativado "
                            "um vínculo a este pagamento.")}},
        {"withdrawal status refused",
         0,
         1,
         "500",
         {"Erro: 004"},
         4,
         {"ecfStatusPayTypes(0)", R"(ecfPagTransfer("00","01","500"))"},
         {"errorReport: 4", "errorReport: 4"}},
        {"deposit status refused: not looked at",
         0,
         1,
         "500",
         {Cash, "Erro: 143"},
         0,
         {"ecfStatusPayTypes(0)", "ecfStatusPayTypes(1)", R"(ecfPagTransfer("00","01","500"))",
          Confirmation},
         {}},
        {"more than the withdrawal holds",
         0,
         1,
         "999999999",
         {Cash, Cash},
         70,
         {"ecfStatusPayTypes(0)", "ecfStatusPayTypes(1)",
          R"(ecfPagTransfer("00","01","999999999"))"},
         {"message: Verifique o valor do montante de transferência e certifique-se de que há, no "
          "mínimo, este valor na forma de pagamento de retirada",
          "errorReport: 70"}},
        {"amount with a comma, sent as typed",
         0,
         1,
         "10,00",
         {Cash, Cash},
         70,
         {"ecfStatusPayTypes(0)", "ecfStatusPayTypes(1)", R"(ecfPagTransfer("00","01","10,00"))"},
         {"message: Verifique o valor do montante de transferência e certifique-se de que há, no "
          "mínimo, este valor na forma de pagamento de retirada",
          "errorReport: 70"}},
        {"same type twice",
         3,
         3,
         "100",
         {Cash, Cash},
         136,
         {"ecfStatusPayTypes(3)", "ecfStatusPayTypes(3)", R"(ecfPagTransfer("03","03","100"))"},
         {"errorReport: 136"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transfer f;
        f.open();
        // The choices are made by hand without a capture, so the recorded calls start with the
        // status queries of OK.
        ASSERT_TRUE(pickFromList(f.withdrawal(), c.from));
        ASSERT_TRUE(pickFromList(f.deposit(), c.to));
        ASSERT_NO_FATAL_FAILURE(retype(f.edit("amountEdit"), c.amount));
        for (const QByteArray& answer : c.answers)
            f.printer.willAnswer("ecfStatusPayTypes", answer);
        f.printer.willReturn("ecfPagTransfer", c.result);
        QTest::mouseClick(f.button("okButton"), Qt::LeftButton);
        EXPECT_EQ(f.printer.calls, c.calls);
        EXPECT_EQ(f.dialogs.shown, c.boxes);
        // The dialog stays open whether the transfer was made or refused.
        EXPECT_TRUE(f.form.isVisible());
    }
}

TEST(Transfer, WithoutAChosenEntryInEitherListNothingIsSent) {
    struct Case {
        const char* name;
        // Runs after the form is open and brings the lists into the state under test.
        std::function<void(Transfer&)> choose;
    } const cases[] = {
        {"nothing chosen", [](Transfer&) {}},
        {"no deposit", [](Transfer& f) { EXPECT_TRUE(pickFromList(f.withdrawal(), 3)); }},
        {"a text of one's own",
         [](Transfer& f) {
             EXPECT_TRUE(pickFromList(f.withdrawal(), 3));
             EXPECT_TRUE(pickFromList(f.deposit(), 4));
             // Both lists hold a valid choice at this point. Typing over the withdrawal's text
             // must cancel its choice, or the transfer would go out for a type the screen no
             // longer shows.
             QLineEdit* typed = f.withdrawal()->lineEdit();
             QTest::keyClick(typed, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(typed, "xx");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transfer f;
        f.open();
        ASSERT_NO_FATAL_FAILURE(c.choose(f));
        QTest::mouseClick(f.button("okButton"), Qt::LeftButton);
        EXPECT_EQ(f.dialogs.shown, QStringList({QString::fromUtf8(
                                       "conversionError: '0-1' não é um valor inteiro válido.")}));
        // Both choices are checked before the first query: with a withdrawal picked and no
        // deposit, not even the withdrawal's status is asked.
        EXPECT_TRUE(f.printer.calls.isEmpty());
    }
}

TEST(Transfer, CancelaCloses) {
    Transfer f;
    f.open();
    QTest::mouseClick(f.button("cancelButton"), Qt::LeftButton);
    EXPECT_FALSE(f.form.isVisible());
    // Opening and closing the dialog leaves the printer alone.
    EXPECT_TRUE(f.printer.calls.isEmpty());
}
