/*
 * Takes six recipes out of the form catalog by class name and builds each one against a fake
 * printer and scripted dialogs. The six must stand in the catalog in the order of the table, with
 * other forms allowed between them, and each new form must carry its object name and still be
 * hidden.
 */
#include "app/formcatalog.h"
#include "shell/form.h"
#include "shell/formregistry.h"
#include "shell/runvalues.h"
#include "tests/support/fakeprinter.h"
#include "tests/support/scripteddialogs.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

// The main window builds the receipt dialogs in their places of the start-up order.
TEST(ReceiptCatalog, TheReceiptDialogsAreBuiltByTheMainWindow) {
    FakePrinter printer;
    ScriptedDialogs dialogs;
    RunValues values;
    FormRegistry registry;
    const FormContext context{printer, dialogs, values, registry};
    QWidget owner;

    const std::pair<const char*, const char*> dialogsBuilt[] = {
        {"Tdescitm", "descitm"}, {"Tlinecom", "linecom"},   {"Tfrmtopay", "frmtopay"},
        {"Tcancitm", "cancitm"}, {"Tfrmadsub", "frmadsub"}, {"Tfrmitem4", "frmitem4"},
    };
    QStringList order;
    for (const FormRecipe& recipe : formCatalog())
        order << recipe.className;
    // Starting at -1 lets the first dialog stand at place 0, while a class missing from the
    // catalog gets -1 from indexOf and fails the comparison.
    int previous = -1;
    for (const auto& [className, objectName] : dialogsBuilt) {
        SCOPED_TRACE(className);
        const int place = int(order.indexOf(className));
        EXPECT_GT(place, previous);
        previous = place;
        const FormRecipe& recipe = formCatalog().at(place);
        ASSERT_TRUE(recipe.create);
        Form* form = recipe.create(context, &owner);
        EXPECT_EQ(form->objectName(), objectName);
        EXPECT_STREQ(form->metaObject()->className(), className);
        EXPECT_FALSE(form->isVisible());
    }
    EXPECT_TRUE(printer.calls.isEmpty()); // building a dialog asks the printer nothing
}
