#include "app/formcatalog.h"
#include "shell/inputs.h"
#include "tests/shell/program.h"
#include "tests/support/assistive.h"
#include "tests/support/operatorinput.h"
#include "tests/support/popups.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <functional>

namespace {

bool isInputRole(QAccessible::Role role) {
    switch (role) {
    case QAccessible::EditableText:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::List:
    case QAccessible::Table:
    case QAccessible::Tree:
        return true;
    default:
        return false;
    }
}

// The label that has the control as its buddy, if any.
QLabel* buddyLabel(QWidget* window, QObject* control) {
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label->buddy() == control)
            return label;
    }
    return nullptr;
}

} // namespace

TEST(Accessibility, LabelTextsBecomeNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"Al&íquota:", "Alíquota"},
        {"Código:", "Código"},
        {" Valor do Pagamento ", "Valor do Pagamento"},
        {"Vínculos/Vias:", "Vínculos/Vias"},
        {"P&&D:", "P&D"},
        {"Forma de pagamento", "Forma de pagamento"},
    };
    for (const auto& [text, name] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(nameFromLabel(QString::fromUtf8(text)), QString::fromUtf8(name));
    }
}

// What a screen reader meets in every built dialog: each input has a name, and where a label
// stands beside it the name is that label's, also for the lists that show a current entry.
TEST(Accessibility, EveryInputOfEveryDialogIsNamed) {
    Program program;
    int inputs = 0;
    for (const DialogOpening& opening : kBuiltDialogs) {
        SCOPED_TRACE(opening.className);
        Form* form = program.window.registry().find(QString::fromUtf8(opening.className));
        ASSERT_NE(form, nullptr);
        form->show();
        std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
            for (int i = 0; i < node->childCount(); ++i) {
                QAccessibleInterface* child = node->child(i);
                ASSERT_NE(child, nullptr);
                if (!isInputRole(child->role())) {
                    walk(child);
                    continue; // an input's own parts (a list's popup, a combo's edit) are its
                }
                ++inputs;
                const QString name = child->text(QAccessible::Name);
                QObject* control = child->object();
                const QString id = control ? control->objectName() : QStringLiteral("?");
                EXPECT_FALSE(name.trimmed().isEmpty()) << "unnamed input " << id.toStdString();
                if (QLabel* label = buddyLabel(form, control)) {
                    EXPECT_EQ(name, nameFromLabel(label->text())) << id.toStdString();
                }
                if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->count()) {
                    EXPECT_EQ(child->text(QAccessible::Value), combo->currentText());
                }
            }
        };
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(form);
        ASSERT_NE(root, nullptr);
        walk(root);
        form->hide();
    }
    EXPECT_GE(inputs, 25); // the walk reached the dialogs' inputs
}

// The tax-rate list reads "Alíquota" with its entry as the value, before and after it is filled.
TEST(Accessibility, AListIsNamedByItsLabelNotByItsEntry) {
    Program program;
    ASSERT_NO_FATAL_FAILURE(program.backToMainWindow());
    Form* form = program.open("ItemSaleDialog", QKeyCombination(Qt::Key_Insert));
    ASSERT_NE(form, nullptr);
    auto* combo = form->findChild<QComboBox*>("taxRateList");
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(combo);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::ComboBox);
    EXPECT_EQ(list->text(QAccessible::Name), QString::fromUtf8("Alíquota"));
    EXPECT_EQ(list->text(QAccessible::Value), "Isento");
    ASSERT_GE(list->childCount(), 1);
    EXPECT_EQ(list->child(0)->role(), QAccessible::List);
    EXPECT_TRUE(list->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::showMenuAction()));
}

// A reader hears the entry that is on the screen, however it got there: picked from the list,
// moved to with the arrows on the closed list, left as it was when the list is closed with Esc,
// or set again by the dialog when the operator comes back.
TEST(Accessibility, AListsReaderHearsTheEntryOnTheScreen) {
    Program program;
    ASSERT_NO_FATAL_FAILURE(program.backToMainWindow());
    Form* form = program.open("ItemSaleDialog", QKeyCombination(Qt::Key_Insert));
    ASSERT_NE(form, nullptr);
    auto* combo = form->findChild<QComboBox*>("taxRateList");
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(combo);
    ASSERT_NE(list, nullptr);
    auto expectHeard = [&](const char* step, const QString& entry) {
        SCOPED_TRACE(step);
        EXPECT_EQ(combo->currentText(), entry);
        EXPECT_EQ(list->text(QAccessible::Value), entry);
        EXPECT_EQ(selectedEntriesHeard(combo), entry);
    };
    expectHeard("opened", "Isento");

    ASSERT_TRUE(pickFromList(combo, 3));
    expectHeard("picked", combo->itemText(3));

    ASSERT_NO_FATAL_FAILURE(tabTo(combo));
    QTest::keyClick(combo, Qt::Key_Down);
    expectHeard("arrow on the closed list", combo->itemText(4));

    // The popup's closing and the dialog's activation come in the event loop's own order:
    // closed again and again. (The offscreen platform leaves the focus on the closed popup's
    // window; the dialog is made active again as a window manager makes it.)
    for (int run = 0; run < 10; ++run) {
        SCOPED_TRACE("closed with Esc, time " + std::to_string(run + 1));
        if (run > 0) {
            form->activateWindow();
            ASSERT_TRUE(waitForActivation(form));
        }
        QTest::keyClick(combo, Qt::Key_F4);
        ASSERT_TRUE(QTest::qWaitFor([combo] { return combo->view()->isVisible(); }));
        QTest::keyClick(combo->view(), Qt::Key_Down);
        QTest::keyClick(combo->view(), Qt::Key_Down);
        QTest::keyClick(combo->view(), Qt::Key_Escape);
        ASSERT_TRUE(QTest::qWaitFor([combo] { return !combo->view()->isVisible(); }));
        ASSERT_TRUE(waitForActivation(form));
        expectHeard("list closed with Esc", combo->itemText(4));
    }

    ASSERT_NO_FATAL_FAILURE(program.backToMainWindow());
    ASSERT_TRUE(activate(form));
    expectHeard("back in the dialog", "Isento");
}

// A screen reader announces what reports the focus. In every dialog with a drop-down list only the
// control the keyboard is in reports it, never the chosen entry of a closed list: on opening, at
// each stop of a round of Tab, and back from each list's popup.
TEST(Accessibility, OnlyTheControlWithTheKeyboardReportsTheFocus) {
    Program program;
    int dialogs = 0;
    for (const FormRecipe& recipe : formCatalog()) {
        Form* form = program.window.registry().find(recipe.className);
        ASSERT_NE(form, nullptr);
        QList<QComboBox*> lists;
        for (QComboBox* list : form->findChildren<QComboBox*>()) {
            if (list->window() == form)
                lists << list;
        }
        if (lists.isEmpty())
            continue;
        SCOPED_TRACE(recipe.className.toStdString());
        ++dialogs;
        ASSERT_NO_FATAL_FAILURE(program.backToMainWindow());
        // A dialog may ask something as the operator comes to it (the cheque's model): No.
        program.dialogs.confirmAnswers.assign(2, Dialogs::Answer::No);
        form->present();
        ASSERT_TRUE(waitForActivation(form));
        auto expectOnlyTheKeyboard = [form](const QString& step) {
            SCOPED_TRACE(step.toStdString());
            QWidget* keyboard = QApplication::focusWidget();
            ASSERT_NE(keyboard, nullptr);
            EXPECT_EQ(focusReported(form), QStringList{keyboard->objectName()});
        };
        ASSERT_NO_FATAL_FAILURE(expectOnlyTheKeyboard("opened"));

        QWidget* first = QApplication::focusWidget();
        for (int stop = 0; stop < 100; ++stop) {
            ASSERT_NO_FATAL_FAILURE(pressKey(Qt::Key_Tab));
            if (QApplication::focusWidget() == first)
                break;
            ASSERT_NO_FATAL_FAILURE(
                expectOnlyTheKeyboard("Tab to " + QApplication::focusWidget()->objectName()));
        }
        EXPECT_EQ(QApplication::focusWidget(), first) << "the round of Tab did not come back";

        for (QComboBox* list : lists) {
            if (!list->isVisible() || !list->isEnabled() || list->count() == 0)
                continue;
            ASSERT_TRUE(pickFromList(list, std::max(list->currentIndex(), 0)));
            ASSERT_NO_FATAL_FAILURE(
                expectOnlyTheKeyboard("back from the popup of " + list->objectName()));
        }
        form->hide();
        program.dialogs.take();
    }
    EXPECT_GE(dialogs, 11); // every dialog with a drop-down list
}
