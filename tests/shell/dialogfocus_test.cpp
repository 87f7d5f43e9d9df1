#include "shell/inputs.h"
#include "tests/shell/program.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <QVBoxLayout>
#include <vector>

namespace {

QString focusName() {
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("<none>");
}

struct Expected {
    const char* className;
    const char* first;    // the control that has the focus when the dialog opens
    const char* selected; // its text, selected whole (empty: nothing to select; null: a choice)
    const char* typed;    // what the operator types at once, which replaces that text
    QStringList tabOrder; // the controls Tab visits from the first one round to it again
};

const std::vector<Expected> kExpected = {
    {"OperatorDialog",
     "operatorNameEdit",
     "OPERADOR",
     "JOAO",
     {"operatorNameEdit", "okButton", "cancelButton"}},
    {"ItemSaleDialog",
     "codeEdit",
     "1234567890123",
     "789",
     {"codeEdit", "unitPriceEdit", "descriptionEdit", "quantityEdit", "quantityFractionEdit",
      "unitEdit", "taxRateList", "loadTaxRatesButton", "twoDigitsOption", "version204Check",
      "sellButton", "closeButton"}},
    // The radio choice that decides what OK does comes first: the dialog opens on its chosen item.
    {"ItemCancellationDialog",
     "lastItemOption",
     nullptr,
     nullptr,
     {"lastItemOption", "descriptionEdit", "okButton", "closeButton"}},
    {"ItemDiscountDialog",
     "giveDiscountOption",
     nullptr,
     nullptr,
     {"giveDiscountOption", "descriptionEdit", "amountEdit", "okButton", "closeButton"}},
    {"SubtotalAdjustmentDialog",
     "surchargeOption",
     nullptr,
     nullptr,
     {"surchargeOption", "amountEdit", "descriptionEdit", "cancelPreviousCheck", "okButton",
      "closeButton"}},
    // The amount, not the payment list first in the layout: digits typed at once go there.
    {"PaymentDialog",
     "amountEdit",
     "",
     "1230",
     {"amountEdit", "commercialLinesCheck", "cancelPreviousCheck", "okButton", "closeButton",
      "paymentTypeList", "noLinesOption"}},
    {"CommercialLinesDialog",
     "line1Edit",
     "Coloque aqui a primeira linha comercial",
     "Promo",
     {"line1Edit", "line2Edit", "line3Edit", "line4Edit", "line5Edit", "line6Edit", "line7Edit",
      "line8Edit", "saveButton", "sendButton", "closeButton"}},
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
        expectFocusDrawn(QApplication::focusWidget());
        if (e.selected) {
            auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->text(), QString::fromUtf8(e.selected));
            EXPECT_EQ(edit->selectedText(), QString::fromUtf8(e.selected));
            QTest::keyClicks(edit, QString::fromUtf8(e.typed));
            EXPECT_EQ(edit->text(), QString::fromUtf8(e.typed));
        } else {
            auto* item = qobject_cast<QRadioButton*>(QApplication::focusWidget());
            ASSERT_NE(item, nullptr);
            EXPECT_TRUE(item->isChecked());
        }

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
    const DialogOpening& operation = opening("OperatorDialog");
    Form* form = program.open(operation.className, operation.shortcut);
    ASSERT_NE(form, nullptr);
    QTest::keyClicks(QApplication::focusWidget(), "MARIA");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(focusName(), "okButton");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(focusName(), "cancelButton");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space); // "Cancela"
    ASSERT_FALSE(form->isVisible());
    ASSERT_NO_FATAL_FAILURE(program.backToMainWindow());

    form = program.open(operation.className, operation.shortcut);
    ASSERT_EQ(focusName(), "operatorNameEdit");
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    EXPECT_EQ(edit->selectedText(), "MARIA");
    QTest::keyClicks(edit, "ANA");
    EXPECT_EQ(edit->text(), "ANA");
}

// The position field of "Outro item" is hidden and disabled for "Último item": Tab from the
// choice passes it. Once "Outro item" is chosen it follows the choice, and the next showing opens
// on that item.
TEST(DialogFocus, AHiddenOrDisabledInputIsPassed) {
    Program program;
    ASSERT_NO_FATAL_FAILURE(program.backToMainWindow());
    const DialogOpening& cancellation = opening("ItemCancellationDialog");
    Form* form = program.open(cancellation.className, cancellation.shortcut);
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(focusName(), "lastItemOption");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(focusName(), "descriptionEdit");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    ASSERT_EQ(focusName(), "lastItemOption");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // "Outro item"
    ASSERT_EQ(focusName(), "otherItemOption");
    ASSERT_TRUE(form->findChild<QWidget*>("positionEdit")->isVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_NO_FATAL_FAILURE(program.backToMainWindow());

    form = program.open(cancellation.className, cancellation.shortcut);
    ASSERT_EQ(focusName(), "otherItemOption");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(focusName(), "positionEdit");
    EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget())->selectedText(), "0001");
}

// Where a window opens: the first control in tab order that the operator can reach and that is
// an input or a radio choice's chosen item; buttons and check boxes are passed.
TEST(DialogFocus, TheFirstControlIsTheFirstReachableInputOrChoice) {
    enum Kind {
        Edit,
        HiddenEdit,
        DisabledEdit,
        Button,
        CheckBox,
        Choice,
        ChoiceOfNone,
        HiddenChoice
    };
    struct Case {
        const char* name;
        std::vector<Kind> controls; // in tab order
        const char* first;
    } const cases[] = {
        {"hidden and disabled inputs passed", {HiddenEdit, DisabledEdit, Button, Edit}, "edit3"},
        {"a choice before the input", {CheckBox, Choice, Edit}, "choice1b"},
        {"an input before the choice", {Edit, Choice}, "edit0"},
        {"a choice with nothing chosen", {ChoiceOfNone, Edit}, "choice0a"},
        {"a hidden choice passed", {HiddenChoice, Edit}, "edit1"},
        {"only buttons", {Button, CheckBox}, "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        for (std::size_t i = 0; i < c.controls.size(); ++i) {
            const QString place = QString::number(i);
            switch (c.controls[i]) {
            case Edit:
            case HiddenEdit:
            case DisabledEdit: {
                auto* edit = new QLineEdit(&window);
                edit->setObjectName("edit" + place);
                edit->setVisible(c.controls[i] != HiddenEdit);
                edit->setEnabled(c.controls[i] != DisabledEdit);
                layout->addWidget(edit);
                break;
            }
            case Button:
                layout->addWidget(new QPushButton(QStringLiteral("OK"), &window));
                break;
            case CheckBox:
                layout->addWidget(new QCheckBox(QStringLiteral("Cancela"), &window));
                break;
            case Choice:
            case ChoiceOfNone:
            case HiddenChoice: {
                auto* box = new QGroupBox(&window);
                auto* items = new QVBoxLayout(box);
                auto* group = new QButtonGroup(box);
                for (const char* letter : {"a", "b"}) {
                    auto* item = new QRadioButton(QString::fromLatin1(letter), box);
                    item->setObjectName("choice" + place + QString::fromLatin1(letter));
                    group->addButton(item);
                    items->addWidget(item);
                }
                if (c.controls[i] != ChoiceOfNone)
                    group->buttons().last()->setChecked(true);
                box->setVisible(c.controls[i] != HiddenChoice);
                layout->addWidget(box);
                break;
            }
            }
        }
        QWidget* first = firstControl(&window);
        EXPECT_EQ(first ? first->objectName() : QStringLiteral("<none>"), c.first);
    }
}
