/*
 * Checks the serial X dialog through its named edits: contents after a full, cut or empty reading,
 * captions, layout and keyboard order. One fixture lists the 55 fields in the order of the text
 * and serves both as the printer's answer, once joined, and as the expected contents. The layout
 * and tab tests instead take the edits in creation order and cut that list into left column, grid
 * and right column, so they rely on the dialog creating its edits in the order of the text.
 */
#include "status/xserialdialog.h"
#include "tests/status/operator.h"
#include "tests/support/formfixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cstdlib>

namespace {

// Fills up with blanks on the left and never shortens, so a value wider than its field would move
// the positions of what follows.
QString right(const QString& text, int width) {
    return text.rightJustified(width, u' ');
}

// One serial X reading as the printer sends it, field by field in the order of the text, with
// the edit each field belongs in.
struct Expected {
    QString edit;
    QString text;
};

// The edit of one part of a tax-rate row: "Value", "Totalizer" or "Tax".
QString rateEdit(int row, const char* part) {
    return QStringLiteral("taxRate%1%2Edit").arg(row, 2, 10, QLatin1Char('0')).arg(part);
}

// The order matters as much as the contents: text() joins the fields as listed, and one test keeps
// the first 14 by position. The 13 leading fields take 172 characters, the ten rows 410 and the
// last 12 fields 162, together 744.
std::vector<Expected> fixture() {
    std::vector<Expected> fields = {
        {"nextReductionEdit", "0042"},
        {"openingDateEdit", "15/12/26"},
        {"restartCountEdit", "0003"},
        {"firstFiscalNumberEdit", "000101"},
        {"lastFiscalNumberEdit", "000187"},
        {"cancelledFiscalCountEdit", "000002"},
        {"fiscalCancellationsEdit", right("12,34", 21)},
        {"fiscalDiscountsEdit", right("5,60", 21)},
        {"fiscalSurchargesEdit", right("1,10", 21)},
        {"fiscalNetEdit", right("9.876,54", 21)},
        {"substitutionTotalEdit", right("100,00", 18)},
        {"exemptTotalEdit", right("200,00", 18)},
        {"notTaxedTotalEdit", right("300,00", 18)},
    };
    // The two rates without digits keep their five characters, so rows 8 and 9 stay in place.
    const char* rates[] = {"17,00", "12,00", "07,00", "25,00", "05,00",
                           "02,00", "  ,  ", "  ,  ", "18,50", "03,25"};
    // A row is 5 + 18 + 18 = 41 characters. The row number is part of both amounts, so row 4 has
    // "1004,04" and "4,54" and cannot be mistaken for another.
    for (int row = 0; row < 10; ++row) {
        fields.push_back({rateEdit(row, "Value"), rates[row]});
        fields.push_back({rateEdit(row, "Totalizer"),
                          right(QStringLiteral("%1,0%2").arg(1000 + row).arg(row), 18)});
        fields.push_back(
            {rateEdit(row, "Tax"), right(QStringLiteral("%1,5%2").arg(row).arg(row), 18)});
    }
    const std::vector<Expected> nonFiscal = {
        {"firstNonFiscalNumberEdit", "000188"},
        {"lastNonFiscalNumberEdit", "000190"},
        {"cancelledNonFiscalCountEdit", "000001"},
        {"withdrawalTotalEdit", right("50,00", 18)},
        {"nonFiscalEntryTotalEdit", right("450,00", 18)},
        {"depositTotalEdit", right("100,00", 18)},
        {"moneyReceiptTotalEdit", right("300,00", 18)},
        {"nonFiscalCancellationsEdit", right("7,00", 18)},
        {"nonFiscalDiscountsEdit", right("8,00", 18)},
        {"nonFiscalSurchargesEdit", right("9,00", 18)},
        {"receiptTimeEdit", "000000321"},
        {"totalTimeEdit", "000004567"},
    };
    fields.insert(fields.end(), nonFiscal.begin(), nonFiscal.end());
    return fields;
}

// One byte per character in Latin-1, which lets the tests cut the result with mid() and left() by
// character position.
QByteArray text(const std::vector<Expected>& fields) {
    QString all;
    for (const Expected& f : fields)
        all += f.text;
    return all.toLatin1();
}

struct SerialX : FormFixture<XSerialDialog> {
    QString field(const QString& name) { return edit(name)->text(); }
    void pressOk() { operatorInput::click(child<QPushButton>("okButton")); }
};

} // namespace

TEST(SerialX, TheDialogLooksAsDesigned) {
    SerialX f;
    EXPECT_EQ(f.form.objectName(), "xSerialDialog");
    EXPECT_EQ(f.form.windowTitle(), "Leitura X Serial");
    auto* ok = f.child<QPushButton>("okButton");
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_TRUE(ok->isDefault());
    const std::vector<Expected> fields = fixture();
    // 13 fields, 3 x 10 in the grid and 12 non-fiscal ones. A field dropped from the fixture would
    // otherwise go unchecked in the loops over it.
    ASSERT_EQ(fields.size(), 55u);
    for (const Expected& e : fields)
        EXPECT_TRUE(f.edit(e.edit)->isReadOnly()) << e.edit.toStdString();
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
    const std::pair<const char*, const char*> buddies[] = {{"TFN:", "notTaxedTotalEdit"},
                                                           {"NSQNFI:", "firstNonFiscalNumberEdit"},
                                                           {"Alíquota 05:", "taxRate05ValueEdit"}};
    for (const auto& [caption, edit] : buddies) {
        // A caption that no label shows leaves this null, and the comparison with the edit then
        // fails.
        QWidget* buddy = nullptr;
        for (const QLabel* label : f.form.findChildren<QLabel*>())
            if (label->text() == QString::fromUtf8(caption))
                buddy = label->buddy();
        EXPECT_EQ(buddy, f.edit(edit)) << caption;
    }
}

TEST(SerialX, EachActivationSpreadsTheReadingOverTheFields) {
    const std::vector<Expected> fields = fixture();
    // Stops the test when a width is off, since the fixed offsets further down would then point
    // into the wrong fields.
    ASSERT_EQ(text(fields).size(), 744);
    SerialX f;
    // What follows the 744 characters is not read.
    f.printer.alwaysAnswer("ecfLeituraXSerial", text(fields) + "XYZ");
    f.open();
    EXPECT_EQ(f.printer.calls, QStringList({"ecfLeituraXSerial()"}));
    for (const Expected& e : fields) {
        SCOPED_TRACE(e.edit.toStdString());
        EXPECT_EQ(f.field(e.edit), e.text);
    }
    // Row 5 of the grid is positions 378-382, 383-400 and 401-418.
    const QByteArray raw = text(fields);
    // Offset 377 is 172 for the leading fields plus 5 x 41 for rows 0 to 4. This check does not
    // depend on the order in which the loop above pairs names and texts.
    EXPECT_EQ(f.field(rateEdit(5, "Value")), QString::fromLatin1(raw.mid(377, 5)));
    EXPECT_EQ(f.field(rateEdit(5, "Totalizer")), QString::fromLatin1(raw.mid(382, 18)));
    EXPECT_EQ(f.field(rateEdit(5, "Tax")), QString::fromLatin1(raw.mid(400, 18)));
    EXPECT_TRUE(f.dialogs.shown.isEmpty());

    // Every return to the dialog reads again.
    f.open();
    // The fake printer keeps its earlier lines until take() is called, so the count covers both
    // showings.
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
        {"error answer",
         "Erro: 004",
         {{"nextReductionEdit", "Erro"}, {"openingDateEdit", ": 004"}}},
        {"ends inside a totalizer of row 0", full.left(180),
         [&] {
             // The thirteen fields of the left column and the value of row 0 whole.
             std::vector<Expected> reached = fixture();
             // Relies on the fixture's order: 13 fields and then the value of row 0, 177
             // characters in all.
             reached.resize(14);
             // The remaining three of the 180 characters are the totalizer's leading blanks, which
             // the edit is expected to show as they are.
             reached.push_back({rateEdit(0, "Totalizer"), QString::fromLatin1(full.mid(177, 3))});
             return reached;
         }()},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SerialX f;
        // Fills every field before the short answer arrives, so that leftovers from the earlier
        // reading would be noticed.
        f.printer.alwaysAnswer("ecfLeituraXSerial", full);
        f.open();
        // Replaces the standing answer, so the second showing gets this text.
        f.printer.alwaysAnswer("ecfLeituraXSerial", c.answer);
        f.open();
        for (const Expected& field : fixture()) {
            // Remains empty for a field the case does not list, which is how the emptied ones are
            // checked. For "Erro: 004" the first field takes four characters and the second gets
            // the five left over, short of its eight.
            QString expected;
            for (const Expected& e : c.expected)
                if (e.edit == field.edit)
                    expected = e.text;
            EXPECT_EQ(f.field(field.edit), expected) << field.edit.toStdString();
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
    for (const Expected& e : fixture())
        EXPECT_TRUE(f.field(e.edit).isEmpty()) << e.edit.toStdString();
    // Pressing OK empties the fields without asking the printer again.
    EXPECT_EQ(f.printer.calls.size(), 1);

    f.open();
    EXPECT_EQ(f.printer.calls.size(), 2);
    EXPECT_EQ(f.field("totalTimeEdit"), "000004567");
}

namespace {

// The dialog's edits in the order they were made: the reading order of the text.
QList<QLineEdit*> editsInReadingOrder(SerialX& f) {
    return f.form.findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly);
}

} // namespace

// The receipt counters and totalizers in the left column, the non-fiscal ones in the right
// column, each field beside its caption, and the ten tax-rate rows in a grid below both.
TEST(SerialX, EachBlockSitsWhereTheOperatorLooksForIt) {
    SerialX f;
    f.printer.alwaysAnswer("ecfLeituraXSerial", text(fixture()));
    f.open();
    const QList<QLineEdit*> edits = editsInReadingOrder(f);
    ASSERT_EQ(edits.size(), 55);
    // Indexes 0 to 12 are the left column, 13 to 42 the ten rows of three, and 43 to 54 the right
    // column.
    const QList<QLineEdit*> left = edits.mid(0, 13);
    const QList<QLineEdit*> grid = edits.mid(13, 30);
    // From here on this name hides the padding function right() in this test.
    const QList<QLineEdit*> right = edits.mid(43, 12);
    // Converts to the form's coordinates, so positions compare correctly whatever the widget's
    // parent is.
    auto place = [&](QWidget* w) { return w->mapTo(&f.form, QPoint(0, 0)); };
    // Finds the label by its buddy, not by its place, so the position checks below can really
    // fail. Gives null when no label points to the edit.
    auto captionOf = [&](QWidget* edit) -> QLabel* {
        for (QLabel* label : f.form.findChildren<QLabel*>())
            if (label->buddy() == edit)
                return label;
        return nullptr;
    };
    int columnsBottom = 0;
    // The pair turns both names into plain pointers; the literals themselves differ in length, and
    // the braces need elements of one type.
    for (const auto& [name, column] : {std::pair{"left", left}, std::pair{"right", right}}) {
        SCOPED_TRACE(name);
        for (int i = 0; i < column.size(); ++i) {
            SCOPED_TRACE(i);
            QLabel* caption = captionOf(column[i]);
            ASSERT_TRUE(caption);
            EXPECT_LT(place(caption).x(), place(column[i]).x());
            // The centres must lie less than half the edit's height apart: at a height of 22 a
            // difference of 10 passes and 11 fails. geometry() is relative to the parent, so this
            // needs caption and edit to share one.
            EXPECT_LT(
                std::abs(caption->geometry().center().y() - column[i]->geometry().center().y()),
                column[i]->height() / 2);
            if (i > 0) {
                // Within a column the edits share their left edge, and each lies below the one
                // before it.
                EXPECT_EQ(place(column[i]).x(), place(column[0]).x());
                EXPECT_GT(place(column[i]).y(), place(column[i - 1]).y());
            }
            // Gathers the lowest edge over both columns, since either may be the longer one; the
            // grid is measured against it.
            columnsBottom = std::max(columnsBottom, place(column[i]).y() + column[i]->height());
        }
    }
    EXPECT_GT(place(right[0]).x(), place(left[0]).x() + left[0]->width());
    // The columns need not start at exactly the same height, only within one edit's height of each
    // other.
    EXPECT_LT(std::abs(place(right[0]).y() - place(left[0]).y()), left[0]->height());
    for (int row = 0; row < 10; ++row) {
        SCOPED_TRACE(row);
        // Three edits per row: row 4 has indexes 12, 13 and 14.
        QLineEdit* value = grid[3 * row];
        QLineEdit* totalizer = grid[3 * row + 1];
        QLineEdit* tax = grid[3 * row + 2];
        // The row's caption is tied to the value edit, the first of the three.
        QLabel* caption = captionOf(value);
        ASSERT_TRUE(caption);
        EXPECT_EQ(caption->text(),
                  QStringLiteral("Alíquota %1:").arg(row, 2, 10, QLatin1Char('0')));
        EXPECT_LT(place(caption).x(), place(value).x());
        EXPECT_LT(place(value).x(), place(totalizer).x());
        EXPECT_LT(place(totalizer).x(), place(tax).x());
        EXPECT_EQ(place(totalizer).y(), place(value).y());
        EXPECT_EQ(place(tax).y(), place(value).y());
        EXPECT_GT(place(value).y(), columnsBottom);
        if (row > 0) {
            // Index 3 * row - 3 is the value edit of the row above.
            EXPECT_GT(place(value).y(), place(grid[3 * row - 3]).y());
        }
    }
}

// Tab runs down the left column, then down the right one, then along the grid row by row, and
// ends on "OK".
TEST(SerialX, TabFollowsTheColumnsThenTheGrid) {
    SerialX f;
    f.printer.alwaysAnswer("ecfLeituraXSerial", text(fixture()));
    f.open();
    const QList<QLineEdit*> edits = editsInReadingOrder(f);
    ASSERT_EQ(edits.size(), 55);
    QList<QWidget*> expected;
    // The tab order differs from creation order: the last 12 edits come before the 30 of the grid.
    for (QLineEdit* edit : edits.mid(0, 13) + edits.mid(43, 12) + edits.mid(13, 30))
        expected << edit;
    expected << f.form.findChild<QPushButton*>();
    // Brings the focus to the first edit; if that fails, the steps below would start from the
    // wrong place.
    ASSERT_NO_FATAL_FAILURE(tabTo(expected.front()));
    // Takes the widget that really has the focus, so the comparison also covers the starting
    // point.
    QList<QWidget*> visited{QApplication::focusWidget()};
    // With 55 edits and the button, 55 presses visit all 56 stops.
    for (int step = 1; step < expected.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget();
    }
    EXPECT_EQ(visited, expected);
    // One more Tab from the button must wrap round to the first edit.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), expected.front());
}
