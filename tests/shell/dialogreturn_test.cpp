#include "app/mainwindow.h"
#include "shell/form.h"
#include "shell/qtdialogs.h"
#include "tests/support/activation.h"
#include "tests/support/fakeprinter.h"
#include "tests/support/popups.h"
#include "tests/support/realboxes.h"

#include <QAbstractButton>
#include <QComboBox>
#include <functional>
#include <gtest/gtest.h>

// Dialogs that close themselves right behind a box they opened (a success message, an error
// report, the question after a programming). The focus goes from the box straight to the main
// window: a return from another window, which reads the printer again. Real boxes, answered by
// key; each case runs many times, as the window system's order of events may vary.
namespace {

constexpr int kReturns = 20;

struct Case {
    const char* name;
    const char* menuItem;
    const char* dialog;
    std::function<void(FakePrinter&, Form*)>
        prepare; // the printer's refusal, the operator's choices
    const char* button;
    int key;             // the operator's answer to the box
    const char* boxKind; // the box that comes up
};

} // namespace

TEST(DialogReturn, TheMainWindowReadsThePrinterOnceAfterADialogClosedBehindItsBox) {
    const Case cases[] = {
        {"linked receipt opened", "linkedReceiptAction", "LinkedReceiptDialog",
         [](FakePrinter&, Form* dialog) {
             ASSERT_TRUE(pickFromList(dialog->findChild<QComboBox*>("positionList"), 1));
         },
         "okButton", Qt::Key_Return, "QMessageBox"},
        {"linked receipt refused", "linkedReceiptAction", "LinkedReceiptDialog",
         [](FakePrinter& printer, Form*) { printer.willReturn("ecfInicCNFVinculado", 144); },
         "okButton", Qt::Key_Return, "ErrorDialog"},
        {"item cancellation refused", "cancelItemAction", "ItemCancellationDialog",
         [](FakePrinter& printer, Form*) { printer.willReturn("ecfCancItem", 124); }, "okButton",
         Qt::Key_Return, "ErrorDialog"},
        {"authentication refused", "authenticateAction", "AuthenticationDialog",
         [](FakePrinter& printer, Form*) { printer.willReturn("ecfAutentica", 113); }, "okButton",
         Qt::Key_Space, "ErrorDialog"},
        {"operator confirmation refused", "readingXAction", "OperatorDialog",
         [](FakePrinter& printer, Form*) { printer.willReturn("ecfLeituraX", 115); }, "okButton",
         Qt::Key_Return, "ErrorDialog"},
        {"header printing refused", "headerLayoutAction", "HeaderLayoutDialog",
         [](FakePrinter& printer, Form*) { printer.willReturn("ecfImpCab", 68); },
         "printAndSaveButton", Qt::Key_Return, "ErrorDialog"},
        {"global item cancellation refused", "autoCancellationAction", "AutoCancellationDialog",
         [](FakePrinter& printer, Form*) { printer.willReturn("ecfCancItemDef", 118); },
         "runButton", Qt::Key_Return, "ErrorDialog"},
        {"payment type programmed, no other", "programPaymentTypeAction", "PaymentTypeDialog",
         [](FakePrinter&, Form*) {}, "programButton", Qt::Key_Escape, "QMessageBox"},
    };
    FakePrinter printer;
    QtDialogs dialogs;
    MainWindow window{printer, dialogs};
    window.createDialogs();
    printer.alwaysAnswer("ecfStatusImp", "00000111");
    {
        NextBox port(Qt::Key_Escape); // COM1
        ASSERT_TRUE(activate(&window));
        ASSERT_TRUE(port.answered());
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* dialog = qobject_cast<Form*>(window.registry().find(c.dialog));
        ASSERT_NE(dialog, nullptr);
        int missed = 0;
        for (int run = 0; run < kReturns; ++run) {
            SCOPED_TRACE(run);
            ASSERT_TRUE(pickFromMenu(&window, c.menuItem));
            ASSERT_TRUE(waitForActivation(dialog));
            ASSERT_NO_FATAL_FAILURE(c.prepare(printer, dialog));
            printer.calls.clear();
            NextBox box(c.key);
            clickButton(dialog->findChild<QAbstractButton*>(c.button));
            ASSERT_TRUE(box.answered());
            EXPECT_EQ(box.kind(), c.boxKind);
            ASSERT_TRUE(dialog->isHidden());
            // The window manager hands the focus to the main window, the box and its dialog gone.
            ASSERT_TRUE(activate(&window));
            const auto reads = printer.calls.count("ecfStatusImp()");
            EXPECT_LE(reads, 1);
            if (reads != 1)
                ++missed;
        }
        EXPECT_EQ(missed, 0) << "returns without a reading, of " << kReturns;
    }
}
