/*
 * Feeds the serial X dialog a scripted reading and checks what its numbered edits then show. The
 * fixture lists 55 fields in the order of the text: joined they form the printer's answer, and one
 * by one they are the expected contents, so a single list drives both sides. Each test builds its
 * own SerialX, and those that open the form script the answer first, because opening is what makes
 * the dialog call the printer.
 */
#include "status/xserialdialog.h"
#include "tests/status/operator.h"
#include "tests/support/formfixture.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Pads with blanks on the left. A text longer than the width is kept whole, so an oversized value
// would shift the fields behind it.
QString right(const QString& text, int width) {
    return text.rightJustified(width, u' ');
}

// One serial X reading as the printer sends it, field by field in the order of the text, with
// the edit each field belongs in.
struct Expected {
    int edit;
    QString text;
};

// The widths must add up to 744: 34 for the first six fields, 4 x 21, 3 x 18, ten rows of 41, then
// 18, 7 x 18 and 18 again.
std::vector<Expected> fixture() {
    std::vector<Expected> fields = {
        {1, "0042"},
        {2, "15/12/26"},
        {3, "0003"},
        {4, "000101"},
        {5, "000187"},
        {6, "000002"},
        {7, right("12,34", 21)},
        {8, right("5,60", 21)},
        {9, right("1,10", 21)},
        {10, right("9.876,54", 21)},
        {11, right("100,00", 18)},
        {12, right("200,00", 18)},
        {13, right("300,00", 18)},
    };
    // Rows 6 and 7 have blanks around the comma but are still five characters wide, so the fields
    // behind them keep their positions.
    const char* rates[] = {"17,00", "12,00", "07,00", "25,00", "05,00",
                           "02,00", "  ,  ", "  ,  ", "18,50", "03,25"};
    // Each row takes three consecutive edits: row 0 has 14 to 16 and row 9 has 41 to 43, which is
    // why the next block starts at 44.
    for (int row = 0; row < 10; ++row) {
        fields.push_back({14 + 3 * row, rates[row]});
        // The row number goes into both amounts, so swapped rows show up: row 3 gives "1003,03"
        // here and "3,53" as the tax.
        fields.push_back(
            {15 + 3 * row, right(QStringLiteral("%1,0%2").arg(1000 + row).arg(row), 18)});
        fields.push_back({16 + 3 * row, right(QStringLiteral("%1,5%2").arg(row).arg(row), 18)});
    }
    const std::vector<Expected> nonFiscal = {
        {44, "000188"},
        {45, "000190"},
        {46, "000001"},
        {47, right("50,00", 18)},
        {48, right("450,00", 18)},
        {49, right("100,00", 18)},
        {50, right("300,00", 18)},
        {51, right("7,00", 18)},
        {52, right("8,00", 18)},
        {53, right("9,00", 18)},
        {54, "000000321"},
        {55, "000004567"},
    };
    fields.insert(fields.end(), nonFiscal.begin(), nonFiscal.end());
    return fields;
}

// Latin-1 gives one byte per character, so byte offsets into the result equal character positions
// in the reading.
QByteArray text(const std::vector<Expected>& fields) {
    QString all;
    for (const Expected& f : fields)
        all += f.text;
    return all.toLatin1();
}

struct SerialX : FormFixture<XSerialDialog> {
    // The parameter hides the inherited edit() function, hence the this->.
    QString field(int edit) { return this->edit(QStringLiteral("Edit%1").arg(edit))->text(); }
    void pressOk() { operatorInput::click(child<QPushButton>("Button2")); }
};

} // namespace

TEST(SerialX, TheDialogLooksAsDesigned) {
    SerialX f;
    EXPECT_EQ(f.form.objectName(), "xserial");
    EXPECT_EQ(f.form.windowTitle(), "Leitura X Serial");
    auto* ok = f.child<QPushButton>("Button2");
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_TRUE(ok->isDefault());
    for (int edit = 1; edit <= 55; ++edit)
        EXPECT_TRUE(f.edit(QStringLiteral("Edit%1").arg(edit))->isReadOnly()) << edit;
    const QStringList captions = {"Próxima redução:",
                                  "NSQFF:",
                                  "TFN:",
                                  "NSQNFI:",
                                  "Tempo total:",
                                  "Alíquota 00:",
                                  "Alíquota 09:",
                                  "Valor:",
                                  "Totalizador desta alíquota:",
                                  "Montante do imposto:"};
    QStringList shown;
    for (const QLabel* label : f.form.findChildren<QLabel*>())
        shown << label->text();
    for (const QString& caption : captions)
        EXPECT_TRUE(shown.contains(caption)) << caption.toStdString();
    // Each caption is its field's label.
    const std::pair<const char*, const char*> buddies[] = {
        {"TFN:", "Edit13"}, {"NSQNFI:", "Edit44"}, {"Alíquota 05:", "Edit29"}};
    for (const auto& [caption, edit] : buddies) {
        // Stays null when no label has the caption, so a missing caption fails the comparison
        // below.
        QWidget* buddy = nullptr;
        for (const QLabel* label : f.form.findChildren<QLabel*>())
            if (label->text() == QString::fromUtf8(caption))
                buddy = label->buddy();
        EXPECT_EQ(buddy, f.edit(edit)) << caption;
    }
}

TEST(SerialX, EachActivationSpreadsTheReadingOverTheFields) {
    const std::vector<Expected> fields = fixture();
    ASSERT_EQ(text(fields).size(), 744);
    SerialX f;
    // What follows the 744 characters is not read.
    f.printer.alwaysAnswer("ecfLeituraXSerial", text(fields) + "XYZ");
    f.open();
    EXPECT_EQ(f.printer.calls, QStringList({"ecfLeituraXSerial()"}));
    for (const Expected& e : fields) {
        SCOPED_TRACE(e.edit);
        EXPECT_EQ(f.field(e.edit), e.text);
    }
    // Row 5 of the grid is positions 378-382, 383-400 and 401-418.
    const QByteArray raw = text(fields);
    // Positions above count from 1 and mid() from 0: the first 13 fields take 172 characters and
    // rows 0 to 4 take 205, so row 5 begins at offset 377.
    EXPECT_EQ(f.field(29), QString::fromLatin1(raw.mid(377, 5)));
    EXPECT_EQ(f.field(30), QString::fromLatin1(raw.mid(382, 18)));
    EXPECT_EQ(f.field(31), QString::fromLatin1(raw.mid(400, 18)));
    EXPECT_TRUE(f.dialogs.shown.isEmpty());

    // Every return to the dialog reads again.
    f.open();
    EXPECT_EQ(f.printer.calls.size(), 2);
}

TEST(SerialX, AShortAnswerFillsWhatItReachesAndEmptiesTheRest) {
    struct Case {
        const char* name;
        QByteArray answer;
        std::vector<Expected> expected; // every other field is empty
    };
    const QByteArray full = text(fixture());
    const Case cases[] = {
        {"error answer", "Erro: 004", {{1, "Erro"}, {2, ": 004"}}},
        {"ends inside a totalizer of row 0", full.left(180),
         [&] {
             std::vector<Expected> reached;
             for (const Expected& e : fixture())
                 if (e.edit <= 14)
                     reached.push_back(e);
             // Edits 1 to 14 use 172 + 5 = 177 of the 180 characters, which leaves three for edit
             // 15. They are padding blanks, and the test expects them kept, not trimmed.
             reached.push_back({15, QString::fromLatin1(full.mid(177, 3))});
             return reached;
         }()},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SerialX f;
        // The full reading comes first so that every field holds text; otherwise a field could
        // pass as emptied without ever having been filled.
        f.printer.alwaysAnswer("ecfLeituraXSerial", full);
        f.open();
        f.printer.alwaysAnswer("ecfLeituraXSerial", c.answer);
        f.open();
        for (int edit = 1; edit <= 55; ++edit) {
            QString expected;
            for (const Expected& e : c.expected)
                if (e.edit == edit)
                    expected = e.text;
            EXPECT_EQ(f.field(edit), expected) << "Edit" << edit;
        }
        EXPECT_TRUE(f.dialogs.shown.isEmpty());
    }
}

TEST(SerialX, OkEmptiesTheDialogAndTheNextShowingReadsAgain) {
    SerialX f;
    f.printer.alwaysAnswer("ecfLeituraXSerial", text(fixture()));
    f.open();
    f.pressOk();
    EXPECT_FALSE(f.form.isVisible());
    for (int edit = 1; edit <= 55; ++edit)
        EXPECT_TRUE(f.field(edit).isEmpty()) << edit;
    // Still one call: closing with OK must not trigger a reading.
    EXPECT_EQ(f.printer.calls.size(), 1);

    f.open();
    EXPECT_EQ(f.printer.calls.size(), 2);
    // The last field of the text is filled only if the whole reading was spread again.
    EXPECT_EQ(f.field(55), "000004567");
}
