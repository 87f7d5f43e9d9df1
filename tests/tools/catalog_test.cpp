#include "app/formcatalog.h"
#include "app/meu_pr.h"
#include "shell/form.h"
#include "shell/formregistry.h"
#include "shell/runvalues.h"
#include "tests/support/fakeprinter.h"
#include "tests/support/scripteddialogs.h"

#include <QAction>
#include <QWidget>
#include <gtest/gtest.h>

// The main window builds the tools in their places of the start-up order and enables their
// menu items.
TEST(ToolsCatalog, TheToolsAreBuiltInTheirPlacesAndTheirMenuItemsWork) {
    FakePrinter printer;
    ScriptedDialogs dialogs;
    RunValues values;
    FormRegistry registry;
    const FormContext context{printer, dialogs, values, registry};
    QWidget owner;

    const std::tuple<const char*, const char*, int> tools[] = {
        {"TfHeader", "fHeader", 30},         {"TfRoteiro", "fRoteiro", 31},
        {"TautoVndF", "autoVndF", 37},       {"TfCancGlobal", "fCancGlobal", 38},
        {"TfPagaGlobal", "fPagaGlobal", 39}, {"TfTecnico", "fTecnico", 40},
    };
    QStringList order;
    for (const FormRecipe& recipe : formCatalog())
        order << recipe.className;
    for (const auto& [className, objectName, place] : tools) {
        SCOPED_TRACE(className);
        EXPECT_EQ(order.indexOf(className), place);
        const FormRecipe& recipe = formCatalog().at(place);
        ASSERT_TRUE(recipe.create);
        Form* form = recipe.create(context, &owner);
        EXPECT_EQ(form->objectName(), objectName);
        EXPECT_STREQ(form->metaObject()->className(), className);
        EXPECT_FALSE(form->isVisible());
    }
    EXPECT_TRUE(printer.calls.isEmpty());

    TfrmMain window(printer, dialogs);
    window.createDialogs();
    for (const char* item : {"Configurarcabealho1", "AutovendaFISCAL1", "Autocancelamentoglobal1",
                             "Autopagamentoglobal1", "Roteirodeinterveno1", "Opesavanadas1"}) {
        auto* action = window.findChild<QAction*>(item);
        ASSERT_TRUE(action) << item;
        EXPECT_TRUE(action->isEnabled()) << item;
    }
}
