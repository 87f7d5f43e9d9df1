/*
 * Checks the status dialogs from two sides. One test goes through the menu of a started main
 * window: it triggers each action, looks up the dialog in the registry and expects it to be
 * visible. The other builds the same nine dialogs straight from the catalog, without a main
 * window, and compares their input fields with the labels that point to them.
 */
#include "app/formcatalog.h"
#include "shell/form.h"
#include "shell/formregistry.h"
#include "shell/runvalues.h"
#include "tests/support/loosedialogs.h"
#include "tests/support/mainwindowfixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QTextEdit>
#include <QWidget>
#include <gtest/gtest.h>

TEST(StatusCatalog, TheStatusMenuShowsEachDialog) {
    MainWindowFixture f;
    // The printer's state has to be scripted before the window starts.
    f.printer.alwaysAnswer("ecfStatusImp", "00000111");
    ASSERT_NO_FATAL_FAILURE(f.start());
    const std::pair<const char*, const char*> items[] = {
        {"printerStatusAction", "PrinterStatusDialog"},
        {"receiptStatusAction", "ReceiptStatusDialog"},
        {"taxRateStatusAction", "TaxRateStatusDialog"},
        {"paymentStatusAction", "PaymentStatusDialog"},
        {"nonFiscalStatusAction", "NonFiscalStatusDialog"},
        {"userStatusAction", "UserStatusDialog"},
        {"equipmentStatusAction", "EquipmentStatusDialog"},
        {"changeStatusAction", "ChangeStatusDialog"},
        {"itemCountStatusAction", "ItemCountStatusDialog"},
    };
    for (const auto& [item, form] : items) {
        SCOPED_TRACE(item);
        ASSERT_NO_FATAL_FAILURE(f.choose(item));
        Form* dialog = f.window.registry().find(form);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        // Hidden again so that the dialogs do not pile up while the next items are chosen.
        dialog->hide();
    }
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
    // Nothing is read when a status dialog opens.
    EXPECT_FALSE(f.printer.calls.contains("ecfStatusCupom(1)"));
}

// Screen readers find every field of the status dialogs by the label beside it, or by a name of
// its own where no label stands beside it.
TEST(StatusCatalog, EveryFieldIsNamedByItsLabel) {
    LooseDialogs loose;
    const QStringList statusDialogs{
        "PrinterStatusDialog",   "ReceiptStatusDialog",   "TaxRateStatusDialog",
        "PaymentStatusDialog",   "NonFiscalStatusDialog", "UserStatusDialog",
        "EquipmentStatusDialog", "ChangeStatusDialog",    "ItemCountStatusDialog"};
    for (const FormRecipe& recipe : formCatalog()) {
        if (!statusDialogs.contains(recipe.className))
            continue;
        // Checked before build is handed the recipe, which needs the function to make the form.
        ASSERT_TRUE(recipe.create);
        SCOPED_TRACE(recipe.className.toStdString());
        Form* form = loose.build(recipe);
        QSet<QWidget*> labelled;
        // A label names the field set as its buddy; labels without one are plain text and are
        // passed over.
        for (QLabel* label : form->findChildren<QLabel*>())
            if (label->buddy())
                labelled << label->buddy();
        QList<QWidget*> fields;
        for (QLineEdit* edit : form->findChildren<QLineEdit*>())
            fields << edit;
        for (QTextEdit* box : form->findChildren<QTextEdit*>())
            fields << box;
        for (QWidget* field : fields) {
            SCOPED_TRACE(field->objectName().toStdString());
            // Either way will do: a buddy label or an accessible name that is not empty.
            EXPECT_TRUE(labelled.contains(field) || !field->accessibleName().isEmpty());
        }
    }
}
