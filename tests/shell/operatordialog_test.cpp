/*
 * Tests the dialog that asks the operator to confirm an operation before the printer carries it
 * out. The code in the shared run values selects the question, whether the count can be edited and
 * the printer function that OK calls with the typed texts. Success is followed by a paper feed and
 * a refusal by the error report, and the dialog closes either way.
 */
#include "shell/formregistry.h"
#include "shell/operatordialog.h"
#include "shell/runvalues.h"
#include "tests/support/activation.h"
#include "tests/support/fakeprinter.h"
#include "tests/support/operatorinput.h"
#include "tests/support/popups.h"
#include "tests/support/scripteddialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The dialog works on references to the members above it, so it is declared after them and
// destroyed before them.
struct Fixture {
    FakePrinter printer;
    ScriptedDialogs dialogs;
    RunValues values;
    FormRegistry registry;
    OperatorDialog form{FormContext{printer, dialogs, values, registry}};
    QWidget elsewhere; // another window of the program to come back from

    // The operator chooses a command in the main menu, which opens the dialog.
    void open(int32_t code) {
        // The code is stored before the dialog is presented, because the dialog reads it as it
        // comes up. Activating the other window first makes this a real return even if the dialog
        // is still open from an earlier call.
        values.OperationCode = code;
        ASSERT_TRUE(activate(&elsewhere));
        form.present();
        ASSERT_TRUE(waitForActivation(&form));
    }
    QString question() { return form.findChild<QLabel*>("questionLabel")->text(); }
    QLineEdit* edit(const char* name) { return form.findChild<QLineEdit*>(name); }
    void press(const char* button) { clickButton(form.findChild<QPushButton*>(button)); }
};

} // namespace

// The table ties a code to its question, its call and the state of the count field. Only code 6
// takes a count, so only there is the field enabled and "00" sent along. The untouched fields
// supply "OPERADOR" and "00".
TEST(OperatorConfirmation, EachOperationAsksItsQuestionAndCallsItsFunction) {
    struct Case {
        int32_t code;
        QString question;
        const char* call;
        bool countEditable;
    } cases[] = {
        {6, QString::fromUtf8("Você está finalizando a operação. Prosseguir?"),
         R"(ecfFimTransVinc("OPERADOR","00"))", true},
        {7, QString::fromUtf8("Você está prestes a cancelar a venda. Prosseguir?"),
         R"(ecfCancVenda("OPERADOR"))", false},
        {10, QString::fromUtf8("Será efetuada uma leitura X gerencial. Confirma?"),
         R"(ecfLXGerencial("OPERADOR"))", false},
        {11, QString::fromUtf8("Será efetuada uma redução Z gerencial. Confirma?"),
         R"(ecfRZGerencial("OPERADOR"))", false},
        {13, QString::fromUtf8("Você está prestes a realizar o fechamento do dia!"),
         R"(ecfReducaoZ("OPERADOR"))", false},
        {14, QString::fromUtf8("Você confirma a impressão de uma leitura X?"),
         R"(ecfLeituraX("OPERADOR"))", false},
        {199, QString::fromUtf8("Você irá cancelar o último cupom emitido. Prosseguir?"),
         R"(ecfCancDoc("OPERADOR"))", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Fixture f;
        f.open(c.code);
        EXPECT_EQ(f.question(), c.question);
        EXPECT_EQ(f.edit("linkCountEdit")->isEnabled(), c.countEditable);
        f.press("okButton");
        // The feed comes second and only after a call that succeeded.
        EXPECT_EQ(f.printer.calls, QStringList({c.call, "ecfLineFeed(1,8)"}));
        EXPECT_TRUE(f.dialogs.shown.isEmpty());
        EXPECT_FALSE(f.form.isVisible());
    }
}

// The leading space is kept, and an emptied count goes out as "" and does not fall back to "00".
// The length limits just fit the preset texts, 8 characters for the name and 2 for the count.
TEST(OperatorConfirmation, SendsTheTextsExactlyAsTyped) {
    Fixture f;
    f.open(6);
    retype(f.edit("operatorNameEdit"), " Ana");
    retype(f.edit("linkCountEdit"), "");
    f.press("okButton");
    EXPECT_EQ(f.printer.calls.first(), R"(ecfFimTransVinc(" Ana",""))");
    EXPECT_EQ(f.edit("operatorNameEdit")->maxLength(), 8);
    EXPECT_EQ(f.edit("linkCountEdit")->maxLength(), 2);
}

// With 115 returned, the operation's call stays the only one, the number goes to the error report
// and the dialog still closes.
TEST(OperatorConfirmation, ARefusalIsReportedWithoutFeedingPaper) {
    Fixture f;
    f.printer.willReturn("ecfReducaoZ", 115);
    f.open(13);
    f.press("okButton");
    EXPECT_EQ(f.printer.calls, QStringList({R"(ecfReducaoZ("OPERADOR"))"}));
    EXPECT_EQ(f.dialogs.shown, QStringList({"errorReport: 115"}));
    EXPECT_FALSE(f.form.isVisible());
}

TEST(OperatorConfirmation, ComingBackForAnotherOperationRefreshesQuestionAndCount) {
    Fixture f;
    f.open(6);
    EXPECT_TRUE(f.edit("linkCountEdit")->isEnabled());
    // The dialog was not closed after the first operation, so this shows that an open dialog takes
    // over the new code too.
    f.open(7);
    EXPECT_FALSE(f.edit("linkCountEdit")->isEnabled());
    EXPECT_EQ(f.question(), QString::fromUtf8("Você está prestes a cancelar a venda. Prosseguir?"));
}

// The question for 14 is still there after the unknown code 42, since nothing replaces it. The
// empty call list at the end covers both the cancel and the OK.
TEST(OperatorConfirmation, CancelAndUnknownCodesCallNothing) {
    Fixture f;
    f.open(14);
    f.press("cancelButton");
    EXPECT_FALSE(f.form.isVisible());

    f.open(42); // no such operation: the question stays, OK only closes
    EXPECT_EQ(f.question(), QString::fromUtf8("Você confirma a impressão de uma leitura X?"));
    f.press("okButton");
    EXPECT_FALSE(f.form.isVisible());
    EXPECT_TRUE(f.printer.calls.isEmpty());
}
