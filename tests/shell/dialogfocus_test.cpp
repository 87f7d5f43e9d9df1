#include "tests/shell/program.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyleOption>
#include <vector>

namespace {

QString focusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("<none>");
}

struct Expected {
    const char* className;
    const char* first;    // the control that has the focus when the dialog opens
    const char* selected; // its text, selected whole (empty: nothing to select)
    const char* typed;    // what the operator types at once, which replaces that text
    QStringList tabOrder; // the controls Tab visits from the first one round to it again
};

const std::vector<Expected> kExpected = {
    {"Tfrmopera", "Edit1", "OPERADOR", "JOAO", {"Edit1", "BitBtn1", "BitBtn2"}},
    {"Tfrmitem4",
     "Edit3",
     "1234567890123",
     "789",
     {"Edit3", "Edit5", "Edit4", "Edit1", "Edit2", "Edit6", "ComboBox1", "Button3",
      "RadioGroup1Item0", "CheckBox3", "Button2", "BitBtn1"}},
    {"Tdescitm",
     "Edit1",
     "Texto descrevendo o desconto no item",
     "Outro",
     {"Edit1", "BitBtn2", "BitBtn1", "RadioGroup1Item0"}},
    {"Tcancitm",
     "Edit1",
     "Texto descrevendo o desconto no item",
     "Outro",
     {"Edit1", "Edit2", "BitBtn2", "BitBtn1", "RadioGroup1Item0"}},
    {"Tfrmadsub",
     "Edit2",
     "100",
     "250",
     {"Edit2", "Edit1", "CheckBox1", "Button2", "Button1", "RadioGroup1Item0"}},
    // The amount, not the payment list first in the layout: digits typed at once go there.
    {"Tfrmtopay",
     "Edit1",
     "",
     "1230",
     {"Edit1", "CheckBox2", "CheckBox3", "BitBtn1", "BitBtn2", "ComboBox2", "RadioGroup1Item0"}},
    {"Tlinecom",
     "Edit1",
     "Coloque aqui a primeira linha comercial",
     "Promo",
     {"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "Edit6", "Edit7", "Edit8", "Button1", "Button3",
      "BitBtn1"}},
};

const DialogOpening& opening(const char* className) {
    for (const DialogOpening& o : kBuiltDialogs) {
        if (qstrcmp(o.className, className) == 0)
            return o;
    }
    throw std::logic_error(className);
}

// The focus of the window is drawn: the style is told the keyboard moved it.
void expectFocusDrawn(QWidget* focus) {
    QStyleOption option;
    option.initFrom(focus);
    EXPECT_TRUE(option.state & QStyle::State_HasFocus);
    EXPECT_TRUE(option.state & QStyle::State_KeyboardFocusChange);
}

} // namespace

TEST(DialogFocus, EachDialogOpensOnItsFirstInputReadyForTyping) {
    Program program;
    ASSERT_NO_FATAL_FAILURE(program.backToMainWindow());
    for (const Expected& e : kExpected) {
        SCOPED_TRACE(e.className);
        Form* form = program.open(e.className, opening(e.className).shortcut);
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(focusName(), e.first);
        auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), QString::fromUtf8(e.selected));
        EXPECT_EQ(edit->selectedText(), QString::fromUtf8(e.selected));
        expectFocusDrawn(edit);

        QTest::keyClicks(edit, QString::fromUtf8(e.typed));
        EXPECT_EQ(edit->text(), QString::fromUtf8(e.typed));

        QStringList visited{focusName()};
        for (qsizetype i = 1; i < e.tabOrder.size() + 1; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << focusName();
        }
        EXPECT_EQ(visited, e.tabOrder + QStringList{e.first});
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(focusName(), e.tabOrder.last());
        expectFocusDrawn(QApplication::focusWidget());

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(form->isVisible());
        ASSERT_NO_FATAL_FAILURE(program.backToMainWindow());
    }
}

// Every showing starts again from the first input, whatever had the focus when the dialog closed,
// with the text it now holds selected.
TEST(DialogFocus, EveryShowingStartsAgainFromTheFirstInput) {
    Program program;
    ASSERT_NO_FATAL_FAILURE(program.backToMainWindow());
    const DialogOpening& operation = opening("Tfrmopera");
    Form* form = program.open(operation.className, operation.shortcut);
    ASSERT_NE(form, nullptr);
    QTest::keyClicks(QApplication::focusWidget(), "MARIA");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(focusName(), "BitBtn1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(focusName(), "BitBtn2");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); // "Cancela"
    ASSERT_FALSE(form->isVisible());
    ASSERT_NO_FATAL_FAILURE(program.backToMainWindow());

    form = program.open(operation.className, operation.shortcut);
    ASSERT_EQ(focusName(), "Edit1");
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    EXPECT_EQ(edit->selectedText(), "MARIA");
    QTest::keyClicks(edit, "ANA");
    EXPECT_EQ(edit->text(), "ANA");
}

// The first input is the first one the operator can reach: hidden and disabled ones are passed.
TEST(DialogFocus, AHiddenOrDisabledInputIsPassed) {
    Program program;
    ASSERT_NO_FATAL_FAILURE(program.backToMainWindow());
    const DialogOpening& cancellation = opening("Tdescitm");
    Form* form = program.open(cancellation.className, cancellation.shortcut);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(focusName(), "Edit1"); // the position field is hidden for "Último item"
    // The operator picks "Outro item": the position field comes first from then on.
    auto* other = form->findChild<QWidget*>("RadioGroup1Item1");
    QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(5, other->height() / 2));
    ASSERT_TRUE(form->findChild<QWidget*>("Edit2")->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_NO_FATAL_FAILURE(program.backToMainWindow());

    form = program.open(cancellation.className, cancellation.shortcut);
    ASSERT_EQ(focusName(), "Edit2");
    EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget())->selectedText(), "0001");
}
