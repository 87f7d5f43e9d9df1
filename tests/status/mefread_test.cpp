/*
 * Drives the fiscal memory dialog through key and mouse events, then compares the calls recorded
 * by the fixture's printer and the boxes recorded by its dialogs with exact texts. The selected
 * radio item decides which fields are visible and which number goes out as the first argument,
 * item plus one. Hidden fields still take part, since "Executar" sends both dates, both reductions
 * and the file name in any mode. A test has to open the form before it clicks or asks what is
 * visible, and has to script a refusal before it executes.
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
    // Item runs from 0 to 3: printed by dates, printed by reductions, file by dates, file by
    // reductions. A real click is used so that the dialog's own reaction to the choice runs too.
    void chooseMode(int item) {
        click(child<QRadioButton>(QStringLiteral("RadioGroup1Item%1").arg(item)));
    }
    void execute() { click(child<QPushButton>("SpeedButton2")); }
    // isVisible is true only when the parents are shown as well, so before open() this gives false
    // for a field of the current mode too.
    bool shown(const char* name) { return child<QWidget>(name)->isVisible(); }
    // The names come back in the fixed order of this list, dates, then reductions, then file,
    // whatever their place on the form. Expected lists must keep that order or the comparison
    // fails.
    QStringList visibleFields() {
        QStringList names;
        for (const char* name : {"Label1", "Edit1", "Label6", "Label2", "Edit2", "Label7", "Label3",
                                 "Edit3", "Label4", "Edit4", "Label5", "Edit5"})
            if (shown(name))
                names << name;
        return names;
    }
};

// Labels and edits alternate here as they do in visibleFields(). Adding lists gives a file mode:
// DateFields + FileFields is the six date names followed by Label5 and Edit5.
const QStringList DateFields = {"Label1", "Edit1", "Label6", "Label2", "Edit2", "Label7"};
const QStringList ReductionFields = {"Label3", "Edit3", "Label4", "Edit4"};
const QStringList FileFields = {"Label5", "Edit5"};

} // namespace

TEST(MemoryReading, StartsOnPrintedByReductionsWithItsDefaults) {
    MemoryReading f;
    EXPECT_EQ(f.form.objectName(), "readmef");
    EXPECT_EQ(f.form.windowTitle(), "Leitura da Memória Fiscal");
    f.open();
    // Id 1 is the item for printed by reductions, which is why the reduction fields are the
    // visible ones below.
    EXPECT_EQ(f.group("RadioGroup1")->checkedId(), 1);
    EXPECT_EQ(f.child<QRadioButton>("RadioGroup1Item1")->text(), "Impressa entre reduções");
    EXPECT_EQ(f.visibleFields(), ReductionFields);
    EXPECT_EQ(f.child<QLabel>("Label3")->text(), "Redução inicial");
    // Text and length limit can be read from a hidden edit, so all five defaults are checked
    // although this mode shows just Edit3 and Edit4.
    const std::pair<const char*, std::pair<const char*, int>> edits[] = {
        {"Edit1", {"010801", 6}}, {"Edit2", {"200801", 6}},   {"Edit3", {"0001", 4}},
        {"Edit4", {"0015", 4}},   {"Edit5", {"MEF.TXT", 20}},
    };
    for (const auto& [name, value] : edits) {
        SCOPED_TRACE(name);
        EXPECT_EQ(f.edit(name)->text(), value.first);
        EXPECT_EQ(f.edit(name)->maxLength(), value.second);
    }
    // The example fixes the order of the six digits as day, month, year: 02, 04, 01.
    EXPECT_EQ(f.edit("Edit1")->toolTip(), "Por exemplo, 020401 (2 de abril de 2001)");
    EXPECT_TRUE(f.printer.calls.isEmpty()); // showing the dialog asks the printer nothing
}

// The array is indexed by radio item, so its rows must stay in the order 0 to 3.
TEST(MemoryReading, EachModeShowsItsFieldsAlsoAfterComingBack) {
    const QStringList expected[] = {
        DateFields,
        ReductionFields,
        DateFields + FileFields,
        ReductionFields + FileFields,
    };
    MemoryReading f;
    f.open();
    // The dialog starts on item 1, so beginning with 0 and ending with 1 makes each step a real
    // change of mode, the return to the starting one included.
    for (int item : {0, 2, 3, 1}) {
        SCOPED_TRACE(item);
        f.chooseMode(item);
        EXPECT_EQ(f.visibleFields(), expected[item]);
        // The operator goes to the main window and back: the fields stay those of the mode.
        f.open();
        EXPECT_EQ(f.group("RadioGroup1")->checkedId(), item);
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
    // The row for item 0 expects 1 as first argument, the row for item 3 expects 4. The other
    // arguments stay the same, with "0001" and "0015" sent as the numbers 1 and 15.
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
        // ASSERT ends the test here if the toggle was not carried out; the checks below would
        // otherwise describe the previous mode.
        ASSERT_TRUE(
            toggleByReader(f.child<QRadioButton>(QStringLiteral("RadioGroup1Item%1").arg(item))));
        EXPECT_EQ(f.group("RadioGroup1")->checkedId(), item);
        EXPECT_EQ(f.visibleFields(), expected[item]);
        // Calls pile up over the passes of this loop. Emptying the list leaves just the one made
        // by the next press.
        f.printer.calls.clear();
        f.execute();
        EXPECT_EQ(f.printer.calls, QStringList({QString::fromUtf8(calls[item])}));
        EXPECT_EQ(f.dialogs.take(), QStringList({"message: Operação concluída."}));
    }
}

// Dates and file name go out exactly as typed, so "3113xx" and " 0101" reach the printer
// unchanged. Reductions are converted to integers first: "0012" becomes 12, " +7" becomes 7 and
// "-1" stays negative.
TEST(MemoryReading, ExecuteSendsTheModeAndAllFiveValues) {
    struct Case {
        const char* name;
        int item;
        std::vector<std::pair<int, const char*>> typed; // reductions typed in item 1 or 3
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
         {{"Edit1", "3113xx"}, {"Edit2", " 0101"}, {"Edit5", "leitura mf.txt"}},
         R"(ecfLeitMemFisc(3,"3113xx"," 0101",1,15,"leitura mf.txt"))"},
        {"file by reductions",
         3,
         {},
         {{"Edit3", "12"}, {"Edit4", "0012"}, {"Edit5", "Z.TXT"}},
         R"(ecfLeitMemFisc(4,"010801","200801",12,12,"Z.TXT"))"},
        {"blanks and a sign before the number",
         1,
         {},
         {{"Edit3", " +7"}, {"Edit4", "-1"}},
         R"(ecfLeitMemFisc(2,"010801","200801",7,-1,"MEF.TXT"))"},
        {"an empty file name",
         3,
         {},
         {{"Edit5", ""}},
         R"(ecfLeitMemFisc(4,"010801","200801",1,15,""))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryReading f;
        f.open();
        // Each field is typed while its mode shows it, then the mode of the case is chosen.
        for (const auto& [name, text] : c.fields) {
            const QString field = QString::fromLatin1(name);
            // Mode 2 shows the dates and mode 3 the reductions. Edit5 is visible in both, so it
            // can share the second branch.
            if (field == "Edit1" || field == "Edit2")
                f.chooseMode(2);
            else
                f.chooseMode(3);
            typeOver(f.edit(field), QString::fromLatin1(text));
        }
        // Typing may have left another mode selected. The case with " +7" types in mode 3 but
        // executes in mode 1, and its call must start with 2.
        f.chooseMode(c.item);
        f.execute();
        EXPECT_EQ(f.printer.calls, QStringList({QString::fromUtf8(c.call)}));
        EXPECT_EQ(f.dialogs.take(), QStringList({"message: Operação concluída."}));
        // Success does not close the dialog, so the operator can start another reading.
        EXPECT_TRUE(f.form.isVisible());
    }
}

// Each of these codes must appear unchanged in the error report, and as the single box: the
// completion message may not follow a refusal.
TEST(MemoryReading, ARefusedReadingShowsTheErrorReportAndKeepsTheValues) {
    for (int refusal : {97, 82, 89, 136}) {
        SCOPED_TRACE(refusal);
        MemoryReading f;
        f.open();
        f.chooseMode(3);
        typeOver(f.edit("Edit3"), "20");
        // The result has to be scripted before execute(), because the call is made during the
        // click.
        f.printer.willReturn("ecfLeitMemFisc", refusal);
        f.execute();
        // The refusal comes from the printer, so the call itself is still recorded, with the typed
        // 20 next to the untouched defaults.
        EXPECT_EQ(f.printer.calls,
                  QStringList({R"(ecfLeitMemFisc(4,"010801","200801",20,15,"MEF.TXT"))"}));
        EXPECT_EQ(f.dialogs.take(), QStringList({QStringLiteral("errorReport: %1").arg(refusal)}));
        EXPECT_EQ(f.edit("Edit3")->text(), "20");
        EXPECT_TRUE(f.form.isVisible());
    }
}

// Both reductions are converted in any mode, so a bad one blocks a reading by dates as well. A
// blank after the digits is refused, while the blank before " +7" in the test above is accepted.
TEST(MemoryReading, AReductionThatIsNoNumberIsRefusedEvenWhenHidden) {
    struct Case {
        const char* name;
        const char* field;
        const char* typed;
        int item; // the mode chosen before "Executar"
        QString box;
    } const cases[] = {
        {"first emptied, date mode", "Edit3", "", 0,
         "conversionError: '' não é um valor inteiro válido."},
        {"last with a letter", "Edit4", "1a", 1,
         "conversionError: '1a' não é um valor inteiro válido."},
        {"first with a blank after", "Edit3", "12 ", 2,
         "conversionError: '12 ' não é um valor inteiro válido."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryReading f;
        f.open();
        // Mode 1 shows both reduction fields for typing. The later choice may hide them again, as
        // in the first and third case, without clearing what was typed.
        f.chooseMode(1);
        typeOver(f.edit(c.field), c.typed);
        f.chooseMode(c.item);
        f.execute();
        // Conversion comes before the printer call, so a failed one must leave no trace at the
        // printer.
        EXPECT_TRUE(f.printer.calls.isEmpty());
        EXPECT_EQ(f.dialogs.take(), QStringList({c.box}));
    }
}

TEST(MemoryReading, CloseHidesTheDialogAndKeepsItsValues) {
    MemoryReading f;
    f.open();
    f.chooseMode(2);
    typeOver(f.edit("Edit1"), "020401");
    // This button hides the form without destroying it, which is why the typed date and the mode
    // are still there after the second open().
    click(f.child<QPushButton>("SpeedButton1"));
    EXPECT_FALSE(f.form.isVisible());
    f.open();
    EXPECT_EQ(f.edit("Edit1")->text(), "020401");
    EXPECT_EQ(f.group("RadioGroup1")->checkedId(), 2);
}
