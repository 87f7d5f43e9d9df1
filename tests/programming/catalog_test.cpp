/*
 * Checks how the programming dialogs are reached: each through its menu item, and one by a caller
 * that blocks until the operator closes it. The dialogs are found in the window's registry by
 * class name and exist, hidden, before they are first shown. The first test walks a table of menu
 * items; the second drives the dialog from timers while presentAndWait holds the test.
 */
#include "app/formcatalog.h"
#include "app/mainwindow.h"
#include "shell/form.h"
#include "shell/formregistry.h"
#include "tests/support/fakeprinter.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/scripteddialogs.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Needs the menu title as well as the caption, since "Individual" and "Tabela" each occur under
// three menus. Titles must match exactly, including the & of the shortcut. Returns null when
// nothing matches, so callers assert before using the result.
QAction* menuItem(QWidget& window, const QString& menu, const QString& caption) {
    for (QMenu* m : window.findChildren<QMenu*>())
        if (m->title() == menu)
            for (QAction* action : m->actions())
                if (action->text() == caption)
                    return action;
    return nullptr;
}

} // namespace

// The menu items of the programming dialogs show them.
TEST(ProgrammingCatalog, TheMenuShowsEachProgrammingDialog) {
    MainWindowFixture f;
    ASSERT_NO_FATAL_FAILURE(f.start());
    const struct {
        const char* menu;
        const char* caption;
        const char* className;
        const char* objectName;
    } items[] = {
        {"&Programações", "Alterar data e hora", "DateTimeDialog", "dateTimeDialog"},
        {"&Programações", "Alterar tamanho do código", "CodeSizeDialog", "codeSizeDialog"},
        {"&Programações", "Programar cabeçalho", "HeaderDialog", "headerDialog"},
        {"&Programações", "Alterar codificação do GT", "GrandTotalCodeDialog",
         "grandTotalCodeDialog"},
        {"Cadastrar alíquotas", "Individual", "TaxRateDialog", "taxRateDialog"},
        {"Cadastrar alíquotas", "Tabela", "AllTaxRatesDialog", "allTaxRatesDialog"},
        {"Tabela de pagamentos", "Individual", "PaymentTypeDialog", "paymentTypeDialog"},
        {"Tabela de pagamentos", "Tabela", "AllPaymentTypesDialog", "allPaymentTypesDialog"},
        {"Tabela de comprovantes NFs", "Individual", "NonFiscalDocumentDialog",
         "nonFiscalDocumentDialog"},
        {"Tabela de comprovantes NFs", "Tabela", "AllNonFiscalDocumentsDialog",
         "allNonFiscalDocumentsDialog"},
    };
    for (const auto& item : items) {
        SCOPED_TRACE(item.className);
        QAction* action =
            menuItem(f.window, QString::fromUtf8(item.menu), QString::fromUtf8(item.caption));
        ASSERT_TRUE(action);
        EXPECT_TRUE(action->isEnabled());
        Form* form = f.window.registry().find(item.className);
        ASSERT_TRUE(form);
        EXPECT_EQ(form->objectName(), item.objectName);
        // The form must start hidden; otherwise its being visible after the menu pick would prove
        // nothing.
        EXPECT_FALSE(form->isVisible());
        // Its looks are its own: no style sheet that would reach the boxes it opens.
        EXPECT_TRUE(form->styleSheet().isEmpty());
        // The red bold look is read from the button's own font and palette, which is how it can
        // exist with the form's style sheet empty.
        for (QPushButton* button : form->findChildren<QPushButton*>()) {
            if (button->text().contains(QStringLiteral("Fechar"))) {
                EXPECT_TRUE(button->font().bold());
                EXPECT_EQ(button->palette().color(QPalette::ButtonText), QColor(Qt::red));
            }
        }
        ASSERT_TRUE(pickFromMenu(action));
        EXPECT_TRUE(form->isVisible());
        // Hidden again so that no earlier dialog is left on screen when the next item is picked.
        form->hide();
    }
}

// A caller can show a dialog and go on once the operator has closed it; events keep running
// while it waits.
TEST(ProgrammingCatalog, ADialogCanBeShownAndWaitedFor) {
    // Printer and dialogs are declared before the window that is given them, so they are destroyed
    // after it.
    FakePrinter printer;
    ScriptedDialogs dialogs;
    MainWindow window(printer, dialogs);
    // The registry lookup below depends on this call having created the dialogs.
    window.createDialogs();
    Form* form = window.registry().find("CodeSizeDialog");
    ASSERT_TRUE(form);
    bool ranWhileShown = false;
    // Scheduled before presentAndWait, because that call does not return until the form is closed;
    // the timer can fire only if events run during the wait.
    QTimer::singleShot(0, form, [&] {
        ranWhileShown = form->isVisible();
        form->showMinimized(); // not a hide: the wait goes on
        // The click comes in a later turn of the event loop, so the wait has to survive the
        // minimizing first. Had it ended there, the form would not have been closed by its button.
        QTimer::singleShot(0, form, [form] {
            QTest::mouseClick(form->findChild<QWidget*>("closeButton"), Qt::LeftButton);
        });
    });
    EXPECT_TRUE(form->presentAndWait());
    EXPECT_TRUE(ranWhileShown);
    EXPECT_FALSE(form->isVisible());
}
