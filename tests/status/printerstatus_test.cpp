/*
 * Checks how fixed-width printer answers become readable text, first in the functions that
 * translate a state, a sensor flag or a document kind, then in the two dialogs that show them.
 * Each dialog sends one request when its status button is pressed, cuts the answer by position and
 * fills its edits. The tests queue an answer, press the button and compare all the edits as well
 * as the boxes shown. Short, odd and error answers get the most attention, because there some
 * fields are filled, some emptied and some kept.
 */
#include "status/printerstatus.h"
#include "status/printerstatusdialog.h"
#include "status/receiptstatusdialog.h"
#include "tests/support/formfixture.h"

#include <QPushButton>

using printerstatus::Sensor;

namespace {

// The accented literals are UTF-8 bytes. Decoding them here gives both sides of a comparison the
// same characters.
QString u8(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

// Numbers outside the list, negative ones included, give the unknown text. The row with -65 shows
// that the sign is not dropped to reach 65.
TEST(PrinterStatusTexts, EveryStateNumberHasItsMeaning) {
    const std::pair<int, const char*> states[] = {
        {0, "livre"},
        {65, "em venda"},
        {90, "cupom aberto"},
        {99, "em intervenção técnica"},
        {100, "em período de venda"},
        {113, "esperando fechamento"},
        {115, "fechamento do dia já feito"},
        {122, "relatório"},
        {123, "em pagamento"},
        {124, "em linha comercial"},
        {1, "EM ESTADO DESCONHECIDO"},
        {3, "EM ESTADO DESCONHECIDO"},
        {200, "EM ESTADO DESCONHECIDO"},
        {-65, "EM ESTADO DESCONHECIDO"},
    };
    for (const auto& [state, meaning] : states) {
        SCOPED_TRACE(state);
        EXPECT_EQ(printerstatus::stateMeaning(state), u8(meaning));
    }
}

// "0" has its own text and any other character counts as "1", which is why a blank, "2" and "x"
// appear with the meaning of 1. An empty flag gives an empty text.
TEST(PrinterStatusTexts, SensorFlags) {
    struct {
        Sensor sensor;
        // One character after decoding: the two bytes C3 A9 are a single letter.
        const char* flag;
        const char* text;
    } const cases[] = {
        {Sensor::Paper, "0", "0 = com papel"},
        {Sensor::Paper, "1", "1 = papel acabando"},
        {Sensor::Paper, " ", "1 = papel acabando"},
        {Sensor::Paper, "2", "1 = papel acabando"},
        {Sensor::Authentication, "0", "0 = documento posicionado"},
        {Sensor::Authentication, "1", "1 = não há documento presente"},
        {Sensor::Authentication, "\xC3\xA9", "1 = não há documento presente"},
        {Sensor::Drawer, "0", "0 = gaveta aberta ou inexistente"},
        {Sensor::Drawer, "1", "1 = gaveta fechada"},
        {Sensor::Drawer, "x", "1 = gaveta fechada"},
        {Sensor::Drawer, "", ""}, // the text ends before the flag: nothing is made up
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.flag) + " -> " + c.text);
        EXPECT_EQ(printerstatus::sensorText(c.sensor, u8(c.flag)), u8(c.text));
    }
    // Positions count from 1. In "01065100" the sixth character is the 1 for paper, and the
    // seventh and eighth are the zeros for authentication and drawer.
    EXPECT_EQ(printerstatus::sensorPosition(Sensor::Paper), 6);
    EXPECT_EQ(printerstatus::sensorPosition(Sensor::Authentication), 7);
    EXPECT_EQ(printerstatus::sensorPosition(Sensor::Drawer), 8);
}

// Unlike the sensors, an unknown kind is not folded into a known one. It gives no value, which
// lets the receipt dialog keep the text it already shows.
TEST(PrinterStatusTexts, DocumentKinds) {
    const std::pair<const char*, std::optional<QString>> cases[] = {
        {"0", "0 = em cupom fiscal"}, {"1", u8("1 = em cupom não fiscal")},
        {"2", "2 = fora de cupom"},   {"9", std::nullopt},
        {" ", std::nullopt},          {"", std::nullopt},
    };
    for (const auto& [flag, text] : cases) {
        SCOPED_TRACE(flag);
        EXPECT_EQ(printerstatus::documentKind(flag), text);
    }
}

namespace {

struct PrinterStatusForm : FormFixture<PrinterStatusDialog> {
    // The order follows the answer: two characters of user count, three of state, shown as number
    // and as meaning, then the three sensors.
    QStringList fields() {
        QStringList texts;
        for (const char* name : {"userCountEdit", "stateNumberEdit", "stateEdit", "paperSensorEdit",
                                 "authenticationSensorEdit", "drawerSensorEdit"})
            texts << edit(name)->text();
        return texts;
    }
    void query() { QTest::mouseClick(child<QPushButton>("statusButton"), Qt::LeftButton); }
};

} // namespace

TEST(PrinterStatus, NothingIsAskedUntilStatusIsPressedAndEnterPressesIt) {
    PrinterStatusForm f;
    EXPECT_EQ(f.form.objectName(), "printerStatusDialog");
    EXPECT_EQ(f.form.windowTitle(), "Status da Impressora");
    f.open();
    EXPECT_TRUE(f.printer.calls.isEmpty());
    // The focus matters for the key press below, which goes to whichever widget holds it.
    EXPECT_TRUE(f.child<QPushButton>("statusButton")->hasFocus());

    f.printer.willAnswer("ecfStatusImp", "01065100");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(f.printer.calls, QStringList({"ecfStatusImp()"}));
    // "01065100" is cut into 01, 065, 1, 0 and 0. The state keeps its leading zero in the number
    // field and is converted to 65 for its meaning.
    EXPECT_EQ(f.fields(),
              (QStringList{"01", "065", "em venda", "1 = papel acabando",
                           "0 = documento posicionado", "0 = gaveta aberta ou inexistente"}));

    // Closing and coming back keeps the last answer and asks nothing.
    f.press("closeButton");
    EXPECT_FALSE(f.form.isVisible());
    f.open();
    // Still the one call from before: opening the dialog again does not query.
    EXPECT_EQ(f.printer.calls.size(), 1);
    EXPECT_EQ(f.fields()[2], "em venda");
}

// Fields are cut by position. In "01200 2xTAIL" the flags are a blank, "2" and "x", and the tail
// is ignored. "01X5 000" has the state "X5 ", whose failed conversion empties the meaning but does
// not stop the sensors. "01100 " ends after the paper flag, so the other two sensors stay empty.
// The last case shows one character for each byte, as in Latin-1; otherwise the positions would
// shift.
TEST(PrinterStatus, Answers) {
    struct {
        const char* label;
        QByteArray answer;
        QStringList fields;
        // An error answer is reported by number, so "004" becomes 4. When that number cannot be
        // converted, the conversion box takes the place of the report.
        QStringList boxes;
    } const cases[] = {
        {"free, every flag 1",
         "02000111",
         {"02", "000", "livre", "1 = papel acabando", u8("1 = não há documento presente"),
          "1 = gaveta fechada"},
         {}},
        {"unknown state, odd flags, more after position 8",
         "01200 2xTAIL",
         {"01", "200", "EM ESTADO DESCONHECIDO", "1 = papel acabando",
          u8("1 = não há documento presente"), "1 = gaveta fechada"},
         {}},
        {"error answer",
         "Erro: 004",
         {"", "", "EM ESTADO DESCONHECIDO", "", "", ""},
         {"errorReport: 4"}},
        {"error answer without a number",
         "Erro: x4",
         {"", "", "", "", "", ""},
         {u8("conversionError: 'x4' não é um valor inteiro válido.")}},
        {"state that is no number",
         "01X5 000",
         {"01", "X5 ", "", "0 = com papel", "0 = documento posicionado",
          "0 = gaveta aberta ou inexistente"},
         {u8("conversionError: 'X5 ' não é um valor inteiro válido.")}},
        {"short: ends inside the sensors",
         "01100 ",
         {"01", "100", u8("em período de venda"), "1 = papel acabando", "", ""},
         {}},
        {"bytes outside ASCII",
         "\xE9\xE7\x31\x31\x35\xFF\xFF\xFF",
         {u8("éç"), "115", u8("fechamento do dia já feito"), "1 = papel acabando",
          u8("1 = não há documento presente"), "1 = gaveta fechada"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        PrinterStatusForm f;
        f.open();
        // Old text is planted so that an edit expected to be empty proves it was cleared, and not
        // merely never filled.
        for (const char* name : {"userCountEdit", "stateEdit", "drawerSensorEdit"})
            f.edit(name)->setText("before");
        f.printer.willAnswer("ecfStatusImp", c.answer);
        f.query();
        EXPECT_EQ(f.fields(), c.fields);
        EXPECT_EQ(f.dialogs.take(), c.boxes);
    }
}

namespace {

// Seven fields without separators: 4 characters for the printer number, 1 for the kind, 6 for the
// receipt, 6 for the time, 8 for the date and 21 for each amount, 67 in all.
const QByteArray ReceiptStatus = "0001"
                                 "0"
                                 "000123"
                                 "102030"
                                 "15122026"
                                 "               123,45"
                                 "         1.234.567,89";

struct ReceiptStatusForm : FormFixture<ReceiptStatusDialog> {
    // Same order as the pieces of the answer, so an expected list can be read off the text from
    // left to right.
    QStringList fields() {
        QStringList texts;
        for (const char* name : {"ecfNumberEdit", "documentKindEdit", "receiptNumberEdit",
                                 "timeEdit", "dateEdit", "subtotalEdit", "grandTotalEdit"})
            texts << edit(name)->text();
        return texts;
    }
    void query() { QTest::mouseClick(child<QPushButton>("statusButton"), Qt::LeftButton); }
};

} // namespace

TEST(ReceiptStatus, ShowsEveryFieldWithTheLeadingBlanksOfTheAmounts) {
    ReceiptStatusForm f;
    EXPECT_EQ(f.form.objectName(), "receiptStatusDialog");
    EXPECT_EQ(f.form.windowTitle(), "Status do Cupom");
    // In a dialog, Enter presses the default button even when the focus is in an edit.
    EXPECT_TRUE(f.child<QPushButton>("statusButton")->isDefault());
    f.open();
    EXPECT_TRUE(f.printer.calls.isEmpty());
    f.printer.willAnswer("ecfStatusCupom", ReceiptStatus);
    f.query();
    EXPECT_EQ(f.printer.calls, QStringList({"ecfStatusCupom(1)"}));
    EXPECT_EQ(f.fields(),
              (QStringList{"0001", "0 = em cupom fiscal", "000123", "102030", "15122026",
                           "               123,45", "         1.234.567,89"}));
    // The padding belongs to the field: 15 blanks and "123,45" make 21. The limit of 22 leaves
    // room for it, as a smaller one would cut the text.
    EXPECT_EQ(f.edit("subtotalEdit")->text().size(), 21);
    EXPECT_EQ(f.edit("subtotalEdit")->maxLength(), 22);
}

// The steps build on one another in the same form: the kind kept in the second query is the one
// that the first query wrote.
TEST(ReceiptStatus, UnknownKindShortTextAndErrorAnswer) {
    ReceiptStatusForm f;
    f.open();
    f.printer.willAnswer("ecfStatusCupom", ReceiptStatus);
    f.query();

    // An unknown document kind keeps the last one; the other fields are refreshed.
    QByteArray nine = ReceiptStatus;
    // Index 4 is the kind, right after the four digits of the printer number. The six digits of
    // the receipt number follow at index 5.
    nine[4] = '9';
    nine.replace(5, 6, "000124");
    f.printer.willAnswer("ecfStatusCupom", nine);
    f.query();
    EXPECT_EQ(f.fields().mid(0, 3), (QStringList{"0001", "0 = em cupom fiscal", "000124"}));

    // A short text fills what it reaches; the rest becomes empty.
    f.printer.willAnswer("ecfStatusCupom", "00022000125103");
    f.query();
    EXPECT_EQ(f.fields(), (QStringList{"0002", "2 = fora de cupom", "000125", "103", "", "", ""}));

    f.printer.willAnswer("ecfStatusCupom", "Erro: 115");
    f.query();
    // An error answer clears all seven fields, the kind included, although an unknown kind alone
    // would have kept it.
    EXPECT_EQ(f.fields(), QStringList(7, QString()));
    EXPECT_EQ(f.dialogs.take(), QStringList({"errorReport: 115"}));

    // "ab" is no number, so the conversion box appears and no error report is made.
    f.printer.willAnswer("ecfStatusCupom", "Erro: ab");
    f.query();
    EXPECT_EQ(f.dialogs.take(),
              QStringList({u8("conversionError: 'ab' não é um valor inteiro válido.")}));
}
