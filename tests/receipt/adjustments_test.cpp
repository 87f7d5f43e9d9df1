/*
 * Drives three receipt dialogs (item cancellation, item discount, subtotal adjustment) through
 * their widgets and compares the printer calls recorded with the expected text. A fresh fixture
 * serves each test and each table case, so no choice, typed text or recorded call carries over.
 * The usual path is to open the form, choose and type, set the printer's answer, press OK, then
 * compare the calls, the error reports and whether the form is still visible. The answer has to be
 * set before OK, because the press is what sends the call. The last test replaces the direct
 * widget access with real keystrokes to whatever has the focus.
 */
#include "receipt/itemcancellationdialog.h"
#include "receipt/itemdiscountdialog.h"
#include "receipt/subtotaladjustmentdialog.h"
#include "tests/support/formfixture.h"
#include "tests/support/popups.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

namespace {

using ItemCancellation = FormFixture<ItemCancellationDialog>;
using ItemDiscount = FormFixture<ItemDiscountDialog>;
using SubtotalAdjustment = FormFixture<SubtotalAdjustmentDialog>;

// The expected calls in the tables below spell this text out inside raw strings, so a change here
// has to be repeated there.
const char* const DiscountText = "Texto descrevendo o desconto no item";

} // namespace

// Titles, texts and limits are read before the form is opened, so they are the values the form is
// built with.
TEST(ItemCancellation, StartsWithTheLastItemAndAHiddenPosition) {
    ItemCancellation f;
    EXPECT_EQ(f.form.objectName(), "itemCancellationDialog");
    EXPECT_EQ(f.form.windowTitle(), "Cancelamento de item");
    EXPECT_EQ(f.child<QGroupBox>("itemChoice")->title(), QString::fromUtf8(" Nível do item: "));
    EXPECT_EQ(f.group("itemChoice")->checkedId(), 0);
    EXPECT_EQ(f.edit("descriptionEdit")->text(), DiscountText);
    EXPECT_EQ(f.edit("descriptionEdit")->maxLength(), 60);
    // The position holds 0001 even while hidden. Later cases that choose the other item without
    // typing a position expect that value in the call.
    EXPECT_EQ(f.edit("positionEdit")->text(), "0001");
    EXPECT_EQ(f.edit("positionEdit")->maxLength(), 60);
    // A child of a window that is not shown never reports itself visible, so the visibility check
    // below means something only once the form is open.
    f.open();
    EXPECT_FALSE(f.edit("positionEdit")->isVisible());
    EXPECT_FALSE(f.edit("positionEdit")->isEnabled());
    EXPECT_TRUE(f.child<QPushButton>("okButton")->isDefault());
}

TEST(ItemCancellation, OtherItemShowsThePositionAsTheEndOfItsCaption) {
    ItemCancellation f;
    f.open();
    auto* other = f.child<QRadioButton>("otherItemOption");
    f.choose("itemChoice", 1);
    EXPECT_EQ(other->text(), QString::fromUtf8("Outro item, cuja posição é: "));
    EXPECT_TRUE(f.edit("positionEdit")->isVisible());
    EXPECT_TRUE(f.edit("positionEdit")->isEnabled());

    // Going back to the first choice checks that the longer caption and the shown edit are undone,
    // not just applied once.
    f.choose("itemChoice", 0);
    EXPECT_EQ(other->text(), "Outro item");
    EXPECT_FALSE(f.edit("positionEdit")->isVisible());
    EXPECT_FALSE(f.edit("positionEdit")->isEnabled());
}

TEST(ItemCancellation, SendsTheChosenItemAndClosesWhateverTheAnswer) {
    struct Case {
        const char* name;
        // Runs between opening the form and pressing OK, so it works on a visible dialog still
        // holding its starting values.
        std::function<void(ItemCancellation&)> setUp;
        // The printer's answer: 0 expects no dialog at all, and another value expects one error
        // report carrying that number.
        int32_t result;
        const char* call;
    } const cases[] = {
        {"last item ignores the position",
         [](ItemCancellation& f) { f.type("positionEdit", "0003"); }, 0,
         R"(ecfCancItem("Texto descrevendo o desconto no item"))"},
        {"other item",
         [](ItemCancellation& f) {
             // The choice goes first because the position edit stays hidden and disabled until
             // item 1 is chosen.
             f.choose("itemChoice", 1);
             f.type("positionEdit", "0003");
         },
         0, R"(ecfCancItemDef("0003","Texto descrevendo o desconto no item"))"},
        {"other item, design position, empty description",
         [](ItemCancellation& f) {
             // Nothing is typed in the position here, so the call carries the starting 0001. The
             // emptied description is still sent, as an empty argument.
             f.choose("itemChoice", 1);
             f.type("descriptionEdit", "");
         },
         134, R"(ecfCancItemDef("0001",""))"},
        {"refused last item", [](ItemCancellation&) {}, 95,
         R"(ecfCancItem("Texto descrevendo o desconto no item"))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemCancellation f;
        f.open();
        c.setUp(f);
        // The function name is cut from the expected call, up to its first parenthesis:
        // ecfCancItemDef("0001","") gives ecfCancItemDef. The answer is thus tied to the function
        // the case expects to be called.
        f.printer.willReturn(QString(c.call).section('(', 0, 0), c.result);
        f.press("okButton");
        // Comparing the whole list also proves that OK sent one call and no more.
        EXPECT_EQ(f.printer.calls, QStringList({c.call}));
        EXPECT_EQ(f.dialogs.shown,
                  c.result ? QStringList({QStringLiteral("errorReport: %1").arg(c.result)})
                           : QStringList());
        // Checked for the refused cases 134 and 95 as well: this dialog closes even when the
        // printer reports an error.
        EXPECT_FALSE(f.form.isVisible());
    }
}

TEST(ItemCancellation, EnterPressesOkAndFechar_OnlyCloses) {
    ItemCancellation f;
    f.open();
    // The key goes to an edit, not to the button, so it tests that Enter reaches the default
    // button from a field.
    QTest::keyClick(f.edit("descriptionEdit"), Qt::Key_Return);
    EXPECT_EQ(f.printer.calls,
              QStringList({R"(ecfCancItem("Texto descrevendo o desconto no item"))"}));
    EXPECT_FALSE(f.form.isVisible());

    // The same form is shown a second time, so the first call is dropped to let the final check
    // see just what Fechar does.
    f.printer.calls.clear();
    f.open();
    f.press("closeButton");
    EXPECT_FALSE(f.form.isVisible());
    EXPECT_TRUE(f.printer.calls.isEmpty());
}

// The number of the chosen operation is the first argument, unchanged. The value goes out as
// typed: "1,50" keeps its comma and an empty value is still sent, here answered with 102.
TEST(ItemDiscount, SendsTheOperationDescriptionAndValueAndStaysOpen) {
    struct Case {
        int operation;
        const char* value;
        int32_t result;
        const char* call;
    } const cases[] = {
        {0, "150", 0, R"(ecfDescItem(0,"Texto descrevendo o desconto no item","150"))"},
        {1, "1,50", 0, R"(ecfDescItem(1,"Texto descrevendo o desconto no item","1,50"))"},
        {0, "", 102, R"(ecfDescItem(0,"Texto descrevendo o desconto no item",""))"},
    };
    for (const Case& c : cases) {
        ItemDiscount f;
        EXPECT_EQ(f.form.objectName(), "itemDiscountDialog");
        EXPECT_EQ(f.form.windowTitle(), "Desconto de item");
        EXPECT_EQ(f.edit("amountEdit")->text(), "");
        EXPECT_EQ(f.edit("amountEdit")->maxLength(), 7);
        f.open();
        f.choose("operationChoice", c.operation);
        f.type("amountEdit", c.value);
        f.printer.willReturn("ecfDescItem", c.result);
        f.press("okButton");
        EXPECT_EQ(f.printer.calls, QStringList({c.call}));
        EXPECT_EQ(f.dialogs.shown,
                  c.result ? QStringList({QStringLiteral("errorReport: %1").arg(c.result)})
                           : QStringList());
        // Unlike the item cancellation, this dialog stays open after success and after an error,
        // and keeps the typed value.
        EXPECT_TRUE(f.form.isVisible());
        EXPECT_EQ(f.edit("amountEdit")->text(), c.value);
    }
}

TEST(ItemDiscount, FecharCloses) {
    ItemDiscount f;
    f.open();
    f.press("closeButton");
    EXPECT_FALSE(f.form.isVisible());
    EXPECT_TRUE(f.printer.calls.isEmpty());
}

// The kind argument is the reverse of the radio number: choice 0 sends 1 and choice 1 sends 0. The
// cancel flag follows as 1 when ticked, so choice 0 with the box ticked and 12,30 starts with 1,1.
TEST(SubtotalAdjustment, SendsKindThenCancelFlagThenTheTexts) {
    struct Case {
        int choice;
        bool cancelPrevious;
        const char* amount;
        int32_t result;
        const char* call;
    } const cases[] = {
        {0, false, "100", 0, R"(ecfCancAcresDescSubTotal(1,0,"Descreva algo","100"))"},
        {1, true, "100", 0, R"(ecfCancAcresDescSubTotal(0,1,"Descreva algo","100"))"},
        {1, false, "", 102, R"(ecfCancAcresDescSubTotal(0,0,"Descreva algo",""))"},
        {0, true, "12,30", 117, R"(ecfCancAcresDescSubTotal(1,1,"Descreva algo","12,30"))"},
    };
    for (const Case& c : cases) {
        SubtotalAdjustment f;
        f.open();
        f.choose("kindChoice", c.choice);
        // A click toggles the box, which starts unticked, so it is clicked only in the cases that
        // want it ticked.
        if (c.cancelPrevious)
            clickButton(f.child<QCheckBox>("cancelPreviousCheck"));
        f.type("amountEdit", c.amount);
        f.printer.willReturn("ecfCancAcresDescSubTotal", c.result);
        f.press("okButton");
        EXPECT_EQ(f.printer.calls, QStringList({c.call}));
        EXPECT_EQ(f.dialogs.shown,
                  c.result ? QStringList({QStringLiteral("errorReport: %1").arg(c.result)})
                           : QStringList());
        EXPECT_TRUE(f.form.isVisible());
    }
}

TEST(SubtotalAdjustment, DesignValuesAndEnterClosesWithoutSending) {
    SubtotalAdjustment f;
    EXPECT_EQ(f.form.objectName(), "subtotalAdjustmentDialog");
    EXPECT_EQ(f.form.windowTitle(), QString::fromUtf8("Acréscimos ou descontos no subtotal"));
    EXPECT_EQ(f.edit("amountEdit")->text(), "100");
    EXPECT_EQ(f.edit("amountEdit")->maxLength(), 7);
    EXPECT_EQ(f.edit("descriptionEdit")->text(), "Descreva algo");
    EXPECT_EQ(f.edit("descriptionEdit")->maxLength(), 30);
    EXPECT_FALSE(f.child<QCheckBox>("cancelPreviousCheck")->isChecked());
    EXPECT_EQ(f.group("kindChoice")->checkedId(), 0);

    f.open();
    // Enter lands on Fechar, the default button here, so the form closes and the starting amount
    // of 100 is not sent.
    QTest::keyClick(f.edit("amountEdit"), Qt::Key_Return);
    EXPECT_FALSE(f.form.isVisible());
    EXPECT_TRUE(f.printer.calls.isEmpty());
}

// The radio choice comes first in these dialogs and decides what OK does, so each showing opens
// on it, its chosen item focused: the arrows a typist presses choose, and OK then does what the
// screen shows. The item cancellation's OK is its default button (Enter); the subtotal's default
// is Fechar, so its OK is Alt+O there.
TEST(Adjustments, EachShowingOpensOnTheChoiceThatDecidesWhatOkDoes) {
    struct Case {
        const char* name;
        // The result comes back through the parameter because the ASSERT macros inside can only be
        // used in functions returning void.
        std::function<void(QStringList& sent)> run;
        QStringList calls;
    } const cases[] = {
        {"item cancellation: Down, Enter cancels the item at the position",
         [](QStringList& sent) {
             ItemCancellation f;
             f.open();
             EXPECT_EQ(QApplication::focusWidget(), f.child<QRadioButton>("lastItemOption"));
             // A fatal failure inside a helper ends just that helper. The wrapper ends the lambda
             // too, so no later key is pressed from a wrong state.
             ASSERT_NO_FATAL_FAILURE(pressKey(Qt::Key_Down));
             ASSERT_NO_FATAL_FAILURE(pressKey(Qt::Key_Return));
             EXPECT_FALSE(f.form.isVisible());
             sent = f.printer.take();
         },
         {R"(ecfCancItemDef("0001","Texto descrevendo o desconto no item"))"}},
        {"item cancellation: the next showing opens on the item chosen; Up, Enter cancels the "
         "last item",
         [](QStringList& sent) {
             ItemCancellation f;
             f.open();
             ASSERT_NO_FATAL_FAILURE(pressKey(Qt::Key_Down));
             ASSERT_NO_FATAL_FAILURE(pressKey(Qt::Key_Return));
             // The first showing has already sent a cancellation by position. Clearing it leaves
             // only what the second showing sends.
             f.printer.calls.clear();
             f.open();
             // The radio choice survives closing, and the focus follows it rather than returning
             // to the first item.
             EXPECT_EQ(QApplication::focusWidget(), f.child<QRadioButton>("otherItemOption"));
             ASSERT_NO_FATAL_FAILURE(pressKey(Qt::Key_Up));
             ASSERT_NO_FATAL_FAILURE(pressKey(Qt::Key_Return));
             sent = f.printer.take();
         },
         {R"(ecfCancItem("Texto descrevendo o desconto no item"))"}},
        {"item discount: Right, Tab, a value, Enter takes the discount back",
         [](QStringList& sent) {
             ItemDiscount f;
             f.open();
             EXPECT_EQ(QApplication::focusWidget(), f.child<QRadioButton>("giveDiscountOption"));
             ASSERT_NO_FATAL_FAILURE(pressKey(Qt::Key_Right)); // its two items side by side
             // Two Tabs are needed to reach the amount from the radio items. The expected call
             // shows 150 as the value and the description untouched.
             ASSERT_NO_FATAL_FAILURE(pressKey(Qt::Key_Tab));
             ASSERT_NO_FATAL_FAILURE(pressKey(Qt::Key_Tab));
             ASSERT_NO_FATAL_FAILURE(typeWhereFocused("150"));
             ASSERT_NO_FATAL_FAILURE(pressKey(Qt::Key_Return));
             sent = f.printer.take();
         },
         {R"(ecfDescItem(1,"Texto descrevendo o desconto no item","150"))"}},
        {"subtotal: Down, Tab, an amount, Alt+O gives a discount",
         [](QStringList& sent) {
             SubtotalAdjustment f;
             f.open();
             EXPECT_EQ(QApplication::focusWidget(), f.child<QRadioButton>("surchargeOption"));
             ASSERT_NO_FATAL_FAILURE(pressKey(Qt::Key_Down));
             ASSERT_NO_FATAL_FAILURE(pressKey(Qt::Key_Tab));
             // Tabbing into a line edit selects its text, so 050 replaces the starting 100 instead
             // of being added to it.
             ASSERT_NO_FATAL_FAILURE(typeWhereFocused("050"));
             ASSERT_NO_FATAL_FAILURE(pressKey(Qt::Key_O, Qt::AltModifier));
             // The button clicks a moment after its accelerator, as it is drawn pressed.
             ASSERT_TRUE(QTest::qWaitFor([&f] { return !f.printer.calls.isEmpty(); }));
             EXPECT_TRUE(f.form.isVisible());
             sent = f.printer.take();
         },
         {R"(ecfCancAcresDescSubTotal(0,0,"Descreva algo","050"))"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared anew for each case: a run that stops early leaves it empty, and the comparison
        // below then fails as well.
        QStringList sent;
        c.run(sent);
        EXPECT_EQ(sent, c.calls);
    }
}
