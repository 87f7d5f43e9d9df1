/*
 * Drives the fiscal memory dialog as an operator does and checks which fields show, what is sent
 * to the printer and which message appears. The tests choose one of four modes, type into the
 * edits and press execute on a fixture that records printer calls and message boxes. The mode
 * decides what is visible, but the call carries both dates, both reductions and the file name
 * whatever the mode. Modes are numbered 0 to 3 here and 1 to 4 in the printer call. The dialog
 * must be opened before visibility means anything.
 */
#include "status/fiscalmemorydialog.h"
#include "tests/status/operator.h"
#include "tests/support/assistive.h"
#include "tests/support/formfixture.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using operatorInput::click;
using operatorInput::typeOver;

namespace {

struct MemoryReading : FormFixture<FiscalMemoryDialog> {
    // The mode's options, top to bottom.
    QRadioButton* option(int item) {
        // The index equals the button's id in modeChoice, so this order must follow the dialog.
        // There is no range check: item has to be 0 to 3.
        static const char* const options[] = {"printedByDateOption", "printedByReductionOption",
                                              "fileByDateOption", "fileByReductionOption"};
        return child<QRadioButton>(options[item]);
    }
    void chooseMode(int item) { click(option(item)); }
    void execute() { click(child<QPushButton>("executeButton")); }
    // Qt reports a child as visible only while its window is shown too, so before open this is
    // false for any field.
    bool shown(const char* name) { return child<QWidget>(name)->isVisible(); }
    // Names come out in the order of the list below, not of the screen. The expected lists are
    // compared as sequences and must keep that order: dates, reductions, file name.
    QStringList visibleFields() {
        QStringList names;
        for (const char* name :
             {"startDateLabel", "startDateEdit", "startDateFormatLabel", "endDateLabel",
              "endDateEdit", "endDateFormatLabel", "firstReductionLabel", "firstReductionEdit",
              "lastReductionLabel", "lastReductionEdit", "fileNameLabel", "fileNameEdit"})
            if (shown(name))
                names << name;
        return names;
    }
};

const QStringList DateFields = {"startDateLabel", "startDateEdit", "startDateFormatLabel",
                                "endDateLabel",   "endDateEdit",   "endDateFormatLabel"};
const QStringList ReductionFields = {"firstReductionLabel", "firstReductionEdit",
                                     "lastReductionLabel", "lastReductionEdit"};
const QStringList FileFields = {"fileNameLabel", "fileNameEdit"};

} // namespace

TEST(MemoryReading, StartsOnPrintedByReductionsWithItsDefaults) {
    MemoryReading f;
    EXPECT_EQ(f.form.objectName(), "fiscalMemoryDialog");
    EXPECT_EQ(f.form.windowTitle(), "Leitura da Memória Fiscal");
    f.open();
    // Id 1 is the second option, printed by reductions.
    EXPECT_EQ(f.group("modeChoice")->checkedId(), 1);
    EXPECT_EQ(f.child<QRadioButton>("printedByReductionOption")->text(), "Impressa entre reduções");
    EXPECT_EQ(f.visibleFields(), ReductionFields);
    EXPECT_EQ(f.child<QLabel>("firstReductionLabel")->text(), "Redução inicial");
    // Each edit is paired with its starting text and the most characters it accepts.
    const std::pair<const char*, std::pair<const char*, int>> edits[] = {
        {"startDateEdit", {"010801", 6}},    {"endDateEdit", {"200801", 6}},
        {"firstReductionEdit", {"0001", 4}}, {"lastReductionEdit", {"0015", 4}},
        {"fileNameEdit", {"MEF.TXT", 20}},
    };
    for (const auto& [name, value] : edits) {
        SCOPED_TRACE(name);
        EXPECT_EQ(f.edit(name)->text(), value.first);
        EXPECT_EQ(f.edit(name)->maxLength(), value.second);
    }
    EXPECT_EQ(f.edit("startDateEdit")->toolTip(), "Por exemplo, 020401 (2 de abril de 2001)");
    EXPECT_TRUE(f.printer.calls.isEmpty()); // showing the dialog asks the printer nothing
}

TEST(MemoryReading, EachModeShowsItsFieldsAlsoAfterComingBack) {
    const QStringList expected[] = {
        DateFields,
        ReductionFields,
        DateFields + FileFields,
        ReductionFields + FileFields,
    };
    MemoryReading f;
    f.open();
    // The dialog starts on mode 1, so visiting 1 last makes every step a real change of mode.
    for (int item : {0, 2, 3, 1}) {
        SCOPED_TRACE(item);
        f.chooseMode(item);
        EXPECT_EQ(f.visibleFields(), expected[item]);
        // The operator goes to the main window and back: the fields stay those of the mode.
        f.open();
        EXPECT_EQ(f.group("modeChoice")->checkedId(), item);
        EXPECT_EQ(f.visibleFields(), expected[item]);
    }
}

// A screen reader's Toggle clicks nothing; the fields and "Executar" follow the mode all the same.
TEST(MemoryReading, AScreenReaderChoosesTheModeAsAClickDoes) {
    const QStringList expected[] = {
        DateFields,
        ReductionFields,
        DateFields + FileFields,
        ReductionFields + FileFields,
    };
    // Indexed by item like the field lists. The first argument is item + 1, and the other five
    // stay at the defaults, with 0001 and 0015 sent as the numbers 1 and 15.
    const char* const calls[] = {
        R"(ecfLeitMemFisc(1,"010801","200801",1,15,"MEF.TXT"))",
        R"(ecfLeitMemFisc(2,"010801","200801",1,15,"MEF.TXT"))",
        R"(ecfLeitMemFisc(3,"010801","200801",1,15,"MEF.TXT"))",
        R"(ecfLeitMemFisc(4,"010801","200801",1,15,"MEF.TXT"))",
    };
    MemoryReading f;
    f.open();
    for (int item : {0, 2, 3, 1}) {
        SCOPED_TRACE(item);
        ASSERT_TRUE(toggleByReader(f.option(item)));
        EXPECT_EQ(f.group("modeChoice")->checkedId(), item);
        EXPECT_EQ(f.visibleFields(), expected[item]);
        // One fixture serves the four modes, so the calls of the previous round must go before
        // this one is compared.
        f.printer.calls.clear();
        f.execute();
        EXPECT_EQ(f.printer.calls, QStringList({QString::fromUtf8(calls[item])}));
        EXPECT_EQ(f.dialogs.take(), QStringList({"message: Operação concluída."}));
    }
}

TEST(MemoryReading, ExecuteSendsTheModeAndAllFiveValues) {
    struct Case {
        const char* name;
        int item;
        std::vector<std::pair<int, const char*>> typed; // reductions typed in item 1 or 3
        // Pairs of edit name and text, typed in this order before the mode of the case is chosen.
        std::vector<std::pair<const char*, const char*>> fields;
        const char* call;
    } const cases[] = {
        {"defaults, printed by dates",
         0,
         {},
         {},
         R"(ecfLeitMemFisc(1,"010801","200801",1,15,"MEF.TXT"))"},
        {"defaults, printed by reductions",
         1,
         {},
         {},
         R"(ecfLeitMemFisc(2,"010801","200801",1,15,"MEF.TXT"))"},
        {"file by dates, typed as is",
         2,
         {},
         {{"startDateEdit", "3113xx"},
          {"endDateEdit", " 0101"},
          {"fileNameEdit", "leitura mf.txt"}},
         R"(ecfLeitMemFisc(3,"3113xx"," 0101",1,15,"leitura mf.txt"))"},
        {"file by reductions",
         3,
         {},
         {{"firstReductionEdit", "12"}, {"lastReductionEdit", "0012"}, {"fileNameEdit", "Z.TXT"}},
         R"(ecfLeitMemFisc(4,"010801","200801",12,12,"Z.TXT"))"},
        {"blanks and a sign before the number",
         1,
         {},
         {{"firstReductionEdit", " +7"}, {"lastReductionEdit", "-1"}},
         R"(ecfLeitMemFisc(2,"010801","200801",7,-1,"MEF.TXT"))"},
        {"an empty file name",
         3,
         {},
         {{"fileNameEdit", ""}},
         R"(ecfLeitMemFisc(4,"010801","200801",1,15,""))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new dialog for each case keeps typed values from reaching the next one.
        MemoryReading f;
        f.open();
        // Each field is typed while its mode shows it, then the mode of the case is chosen.
        for (const auto& [name, text] : c.fields) {
            const QString field = QString::fromLatin1(name);
            // Mode 2 shows the dates and mode 3 the reductions and the file name, so these two
            // modes reach all five edits.
            if (field == "startDateEdit" || field == "endDateEdit")
                f.chooseMode(2);
            else
                f.chooseMode(3);
            typeOver(f.edit(field), QString::fromLatin1(text));
        }
        f.chooseMode(c.item);
        f.execute();
        // Dates and file name go out as typed: "3113xx" is not checked as a date. Reductions
        // become numbers, so "0012" is sent as 12 and " +7" as 7, and -1 is passed on as well.
        EXPECT_EQ(f.printer.calls, QStringList({QString::fromUtf8(c.call)}));
        EXPECT_EQ(f.dialogs.take(), QStringList({"message: Operação concluída."}));
        EXPECT_TRUE(f.form.isVisible());
    }
}

TEST(MemoryReading, ARefusedReadingShowsTheErrorReportAndKeepsTheValues) {
    for (int refusal : {97, 82, 89, 136}) {
        SCOPED_TRACE(refusal);
        MemoryReading f;
        f.open();
        f.chooseMode(3);
        typeOver(f.edit("firstReductionEdit"), "20");
        // The next reading returns this code instead of success, so it has to be set before
        // execute.
        f.printer.willReturn("ecfLeitMemFisc", refusal);
        f.execute();
        EXPECT_EQ(f.printer.calls,
                  QStringList({R"(ecfLeitMemFisc(4,"010801","200801",20,15,"MEF.TXT"))"}));
        // The code reaches the error report unchanged, and the message of a finished reading does
        // not appear as well.
        EXPECT_EQ(f.dialogs.take(), QStringList({QStringLiteral("errorReport: %1").arg(refusal)}));
        EXPECT_EQ(f.edit("firstReductionEdit")->text(), "20");
        EXPECT_TRUE(f.form.isVisible());
    }
}

TEST(MemoryReading, AReductionThatIsNoNumberIsRefusedEvenWhenHidden) {
    struct Case {
        const char* name;
        const char* field;
        const char* typed;
        int item; // the mode chosen before "Executar"
        QString box;
    } const cases[] = {
        {"first emptied, date mode", "firstReductionEdit", "", 0,
         "conversionError: '' não é um valor inteiro válido."},
        {"last with a letter", "lastReductionEdit", "1a", 1,
         "conversionError: '1a' não é um valor inteiro válido."},
        {"first with a blank after", "firstReductionEdit", "12 ", 2,
         "conversionError: '12 ' não é um valor inteiro válido."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryReading f;
        f.open();
        // Mode 1 shows both reduction edits, so either can be typed into before the case moves to
        // its own mode.
        f.chooseMode(1);
        typeOver(f.edit(c.field), c.typed);
        f.chooseMode(c.item);
        f.execute();
        // Both reductions are converted before the printer is asked, so a bad one stops
        // everything, even in date modes where it is not visible. A blank after the number is
        // refused, although one before it is accepted.
        EXPECT_TRUE(f.printer.calls.isEmpty());
        EXPECT_EQ(f.dialogs.take(), QStringList({c.box}));
    }
}

TEST(MemoryReading, CloseHidesTheDialogAndKeepsItsValues) {
    MemoryReading f;
    f.open();
    f.chooseMode(2);
    typeOver(f.edit("startDateEdit"), "020401");
    click(f.child<QPushButton>("closeButton"));
    EXPECT_FALSE(f.form.isVisible());
    // The same dialog object is shown again, so both the typed date and the chosen mode must still
    // be there.
    f.open();
    EXPECT_EQ(f.edit("startDateEdit")->text(), "020401");
    EXPECT_EQ(f.group("modeChoice")->checkedId(), 2);
}
