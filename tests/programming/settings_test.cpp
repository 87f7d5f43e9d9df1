/*
 * Drives three programming dialogs (clock, product code size and grand total symbols) with
 * simulated mouse and keyboard input, then compares two records: the calls that reached the fake
 * printer, and the boxes the dialog showed. The expected values are exact strings: a call is its
 * name with its arguments, a box its kind, a colon and its text. A printer result has to be queued
 * before the open or click that uses it up. The call record keeps growing until a test clears it,
 * while taking the boxes also empties their record, so each comparison covers just what happened
 * since the last one.
 */
#include "programming/codesizedialog.h"
#include "programming/datetimedialog.h"
#include "programming/grandtotalcodedialog.h"
#include "tests/programming/operator.h"
#include "tests/support/formfixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTime>

using namespace operatorHands;

namespace {

// The word template is needed because the fixture's type depends on F; without it the compiler
// would read the < after child as a comparison. The click goes through a mouse event, so a
// disabled button would ignore it and the test would notice.
template <class F> void click(FormFixture<F>& f, const char* button) {
    QTest::mouseClick(f.template child<QPushButton>(button), Qt::LeftButton);
}

// The pieces join into one answer of 25 characters without separators. The time starts at offset
// 11 and takes six characters, the date starts at 17 and takes eight; both labels are expected to
// show these digits unformatted.
const QByteArray ReceiptStatus = "0001"
                                 "0"
                                 "000123"
                                 "102030"
                                 "15122026";

// Expected for an empty time box, a number out of range and a list with nothing chosen. The text
// does not tell which field was at fault, so the tests spoil one field at a time.
const QString Omitted = QString::fromUtf8(
    "message: Alguma informação foi omitida, não selecionada ou é inválida. Por favor, revise os "
    "dados entrados.");

// The quoted text is what the box holds, not what was typed: "1,5" typed into a box of two
// characters is reported as '1,'.
QString notANumber(const char* text) {
    return QString::fromUtf8("conversionError: '%1' não é um valor inteiro válido.")
        .arg(QString::fromUtf8(text));
}

// The date settings sent (the dialog also reads the printer's clock whenever it is activated).
QStringList settings(const FakePrinter& printer) {
    // Keeps the entries that contain the name, in call order. Clock readings drop out, so an empty
    // result means that no date was sent even if the dialog talked to the printer.
    return printer.calls.filter(QStringLiteral("ecfAcertaData"));
}

} // namespace

TEST(DateAndTime, EachActivationShowsThePrinterClockAndTakesTheComputerTime) {
    FormFixture<DateTimeDialog> f;
    EXPECT_EQ(f.form.objectName(), "dateTimeDialog");
    EXPECT_EQ(f.child<QLabel>("printerTimeLabel")->text(), "--");
    auto* years = f.child<QComboBox>("yearList");
    // One hundred years from 2000 to 2099, matching the two-digit year the printer call carries:
    // 2004 goes out as 4 and 2099 as 99.
    ASSERT_EQ(years->count(), 100);
    EXPECT_EQ(years->itemText(0), "2000");
    EXPECT_EQ(years->itemText(99), "2099");
    EXPECT_EQ(f.child<QComboBox>("dayList")->count(), 31);
    EXPECT_EQ(f.child<QComboBox>("monthList")->itemText(8), "Set");

    // Opening the form already asks for the status, so the answer has to be waiting before that.
    f.printer.willAnswer("ecfStatusCupom", ReceiptStatus);
    f.open();
    EXPECT_EQ(f.printer.calls, QStringList({"ecfStatusCupom(1)"}));
    EXPECT_EQ(f.child<QLabel>("printerTimeLabel")->text(), "102030");
    EXPECT_EQ(f.child<QLabel>("printerDateLabel")->text(), "15122026");
    const QTime typed =
        QTime::fromString(f.edit("hoursEdit")->text() + u':' + f.edit("minutesEdit")->text() +
                              u':' + f.edit("secondsEdit")->text(),
                          QStringLiteral("HH:mm:ss"));
    // Needed before the difference is taken: secsTo gives 0 for an invalid time, so unreadable
    // boxes would otherwise pass as perfectly on time.
    ASSERT_TRUE(typed.isValid());
    const int apart = std::abs(typed.secsTo(QTime::currentTime()));
    // The second half covers midnight falling between the two readings: 23:59:59 in the boxes and
    // 00:00:01 now are 86398 seconds apart, although two seconds went by.
    EXPECT_TRUE(apart < 5 || apart > 86395) << apart;
    EXPECT_TRUE(f.dialogs.shown.isEmpty());

    // Activates the same form again with an error answer. The labels must lose the clock read
    // before, so that an old time is not taken for the current one.
    f.printer.willAnswer("ecfStatusCupom", "Erro: 004");
    f.open();
    EXPECT_EQ(f.dialogs.take(),
              QStringList({QString::fromUtf8("message: Ocorreu o erro de número 004")}));
    EXPECT_EQ(f.child<QLabel>("printerTimeLabel")->text(), " ----- ");
    EXPECT_EQ(f.child<QLabel>("printerDateLabel")->text(), " ----- ");
}

TEST(DateAndTime, TheChosenDateAndTypedTimeAreSent) {
    // The call takes plain numbers: the day and time without leading zeros, the month counted from
    // 1 and the year less 2000. So 07, Set, 2004 with 14, 05 and 09 typed gives 7,9,4,14,5,9.
    const struct {
        const char* day;
        const char* month;
        const char* year;
        const char* call;
    } cases[] = {
        {"07", "Set", "2004", "ecfAcertaData(7,9,4,14,5,9)"},
        {"15", "Dez", "2026", "ecfAcertaData(15,12,26,14,5,9)"},
        {"01", "Jan", "2000", "ecfAcertaData(1,1,0,14,5,9)"},
        {"31", "Fev", "2099", "ecfAcertaData(31,2,99,14,5,9)"}, // the printer judges the calendar
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        FormFixture<DateTimeDialog> f;
        f.open();
        f.printer.calls.clear();
        ASSERT_NO_FATAL_FAILURE(pick(f.child<QComboBox>("dayList"), c.day));
        ASSERT_NO_FATAL_FAILURE(pick(f.child<QComboBox>("monthList"), c.month));
        ASSERT_NO_FATAL_FAILURE(pick(f.child<QComboBox>("yearList"), c.year));
        // An activation puts the computer's time into these boxes, so the typing comes after the
        // lists and nothing that activates the form may stand between it and the click.
        ASSERT_NO_FATAL_FAILURE(typeInto(f.edit("hoursEdit"), "14"));
        ASSERT_NO_FATAL_FAILURE(typeInto(f.edit("minutesEdit"), "05"));
        ASSERT_NO_FATAL_FAILURE(typeInto(f.edit("secondsEdit"), "09"));
        click(f, "setClockButton");
        EXPECT_EQ(settings(f.printer), QStringList({c.call}));
        EXPECT_TRUE(f.dialogs.shown.isEmpty()); // a success shows nothing
    }
}

TEST(DateAndTime, BadTimesAndMissingDatesSendNothing) {
    // One time box is spoiled per row; the other two keep the computer time from the opening and
    // stay valid. Text that is no integer is quoted in a conversion error, while an empty box or a
    // number out of range gets the general message. The twenty nines are cut to 99, so they test
    // the range and not an overflow.
    const struct {
        const char* box;
        const char* typed;
        QString box_shown;
    } cases[] = {
        {"hoursEdit", "", Omitted},
        {"hoursEdit", "abc", notANumber("ab")}, // the box holds two characters
        {"hoursEdit", "-1", Omitted},
        {"hoursEdit", "1,5", notANumber("1,")},
        {"hoursEdit", "99999999999999999999", Omitted},
        {"hoursEdit", "24", Omitted},
        {"minutesEdit", "", Omitted},
        {"minutesEdit", "60", Omitted},
        {"minutesEdit", "x", notANumber("x")},
        {"secondsEdit", "-1", Omitted},
        {"secondsEdit", "60", Omitted},
        {"secondsEdit", "1,5", notANumber("1,")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " = " + c.typed);
        FormFixture<DateTimeDialog> f;
        f.open();
        f.printer.calls.clear();
        f.dialogs.take();
        ASSERT_NO_FATAL_FAILURE(pick(f.child<QComboBox>("dayList"), "07"));
        ASSERT_NO_FATAL_FAILURE(pick(f.child<QComboBox>("monthList"), "Set"));
        ASSERT_NO_FATAL_FAILURE(pick(f.child<QComboBox>("yearList"), "2026"));
        ASSERT_NO_FATAL_FAILURE(typeInto(f.edit(c.box), QString::fromUtf8(c.typed)));
        click(f, "setClockButton");
        // Looks at the date settings alone, since a clock reading during the test is no failure.
        EXPECT_TRUE(settings(f.printer).isEmpty());
        EXPECT_EQ(f.dialogs.take(), QStringList({c.box_shown}));
    }
    // Leaves one list unchosen per round, so that each of the three has to be noticed by itself.
    for (const char* missing : {"dayList", "monthList", "yearList"}) {
        SCOPED_TRACE(missing);
        FormFixture<DateTimeDialog> f;
        f.open();
        f.printer.calls.clear();
        // The names are compared as QString because comparing the two char pointers would compare
        // addresses, not letters.
        for (const auto& [box, item] : {std::pair{"dayList", "07"}, std::pair{"monthList", "Set"},
                                        std::pair{"yearList", "2026"}})
            if (QString::fromLatin1(box) != QString::fromLatin1(missing)) {
                ASSERT_NO_FATAL_FAILURE(pick(f.child<QComboBox>(box), item));
            }
        click(f, "setClockButton");
        EXPECT_TRUE(settings(f.printer).isEmpty());
        EXPECT_EQ(f.dialogs.take(), QStringList({Omitted}));
    }
}

TEST(DateAndTime, ARefusalIsReported) {
    FormFixture<DateTimeDialog> f;
    f.open();
    ASSERT_NO_FATAL_FAILURE(pick(f.child<QComboBox>("dayList"), "07"));
    ASSERT_NO_FATAL_FAILURE(pick(f.child<QComboBox>("monthList"), "Set"));
    ASSERT_NO_FATAL_FAILURE(pick(f.child<QComboBox>("yearList"), "2026"));
    // Queued after the lists are chosen and before the click. Any result other than 0 in these
    // tests stands for a refusal, which is reported by its number and leaves the form open.
    f.printer.willReturn("ecfAcertaData", 116);
    click(f, "setClockButton");
    EXPECT_EQ(f.dialogs.take(), QStringList({"errorReport: 116"}));
    EXPECT_TRUE(f.form.isVisible());
}

TEST(CodeSize, TheChosenSizeIsSent) {
    const QString range = QString::fromUtf8(
        "message: O tamanho do código de produto deve valer no mínimo 1 e no máximo 13");
    const QString done =
        QString::fromUtf8("message: O tamanho do código de produto foi alterado com SUCESSO");
    // The items have two digits but the call takes a number, so 01 goes out as 1. With nothing
    // chosen the range message appears and the printer is not called.
    const struct {
        const char* item;
        int result;
        QStringList calls;
        QStringList boxes;
    } cases[] = {
        {"13", 0, {"ecfPrgCod(13)"}, {done}},
        {"01", 0, {"ecfPrgCod(1)"}, {done}},
        {"08", 65, {"ecfPrgCod(8)"}, {"errorReport: 65"}},
        {nullptr, 0, {}, {range}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item ? c.item : "none");
        FormFixture<CodeSizeDialog> f;
        EXPECT_EQ(f.form.objectName(), "codeSizeDialog");
        f.open();
        if (c.item) {
            ASSERT_NO_FATAL_FAILURE(pick(f.child<QComboBox>("sizeList"), c.item));
        }
        // A result of 0 is not queued: the fake printer's own default already counts as success in
        // the rows that expect the success message.
        if (c.result)
            f.printer.willReturn("ecfPrgCod", c.result);
        click(f, "programButton");
        EXPECT_EQ(f.printer.calls, c.calls);
        EXPECT_EQ(f.dialogs.take(), c.boxes);
    }
}

TEST(GrandTotalSymbols, EachBoxStandsForTheDigitAboveIt) {
    FormFixture<GrandTotalCodeDialog> f;
    EXPECT_EQ(f.form.objectName(), "grandTotalCodeDialog");
    f.open();
    QString defaults;
    // The remainder puts digit 0 last: boxes 1 to 9 stand for their own number and box 10 for
    // digit0Edit. The defaults are collected in this same order, the one in which they are sent.
    for (int box = 1; box <= 10; ++box) {
        QLineEdit* edit = f.edit(QStringLiteral("digit%1Edit").arg(box % 10));
        EXPECT_EQ(edit->maxLength(), 1);
        defaults += edit->text();
        QLabel* digit = nullptr;
        // Finds the caption through its buddy link, not by name. The positions compared below are
        // relative to the parent widget, so they mean something as long as caption and box share
        // one.
        for (QLabel* label : f.form.findChildren<QLabel*>())
            if (label->buddy() == edit)
                digit = label;
        ASSERT_TRUE(digit) << box;
        EXPECT_EQ(digit->text(), QString::number(box % 10));
        EXPECT_LT(digit->geometry().center().y(), edit->geometry().center().y());
        EXPECT_NEAR(digit->geometry().center().x(), edit->geometry().center().x(), 6);
    }
    EXPECT_EQ(defaults, "PERNAMBUCO");
    click(f, "sendButton");
    EXPECT_EQ(f.printer.calls, QStringList({R"(ecfCargaCodCripto("PERNAMBUCO"))"}));
    EXPECT_EQ(
        f.dialogs.take(),
        QStringList({QString::fromUtf8("message: Seu criptograma foi cadastrado com SUCESSO!")}));

    // Symbols are sent as typed, in box order: digits, blanks and repeats included.
    ASSERT_NO_FATAL_FAILURE(typeInto(f.edit("digit1Edit"), "1"));
    // With the first, second and tenth symbols replaced, PERNAMBUCO becomes "1 RNAMBUCP". The
    // blank must survive, and P may stand there although other letters repeat too.
    ASSERT_NO_FATAL_FAILURE(typeInto(f.edit("digit2Edit"), " "));
    ASSERT_NO_FATAL_FAILURE(typeInto(f.edit("digit0Edit"), "P"));
    f.printer.willReturn("ecfCargaCodCripto", 156);
    click(f, "sendButton");
    EXPECT_EQ(f.printer.calls.last(), R"(ecfCargaCodCripto("1 RNAMBUCP"))");
    EXPECT_EQ(f.dialogs.take(), QStringList({"errorReport: 156"}));
}

TEST(GrandTotalSymbols, EveryEmptyBoxNamesItsDigitAndNothingIsSent) {
    FormFixture<GrandTotalCodeDialog> f;
    f.open();
    ASSERT_NO_FATAL_FAILURE(typeInto(f.edit("digit2Edit"), ""));
    ASSERT_NO_FATAL_FAILURE(typeInto(f.edit("digit0Edit"), ""));
    click(f, "sendButton");
    EXPECT_TRUE(f.printer.calls.isEmpty());
    const QString text = QString::fromUtf8("Verifique o símbolo usado para substituir o algarismo "
                                           "%1. Ele foi informado de forma incorreta.");
    // The check goes on after the first empty box and follows box order, so digit 2 comes before
    // digit 0. The two boxes differ in kind: errorMessage for the first, message for the second.
    EXPECT_EQ(f.dialogs.take(),
              QStringList({"errorMessage: " + text.arg(2), "message: " + text.arg(0)}));
}
