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

// The main window builds these status dialogs in their places of the start-up order.
TEST(ReadingCatalog, TheReadingAndLinkedReceiptDialogsAreBuilt) {
    FakePrinter printer;
    ScriptedDialogs dialogs;
    RunValues values;
    FormRegistry registry;
    const FormContext context{printer, dialogs, values, registry};
    QWidget owner;

    const std::tuple<const char*, const char*, int> built[] = {
        {"Txserial", "xserial", 12},
        {"Tstvincs", "stvincs", 19},
        {"Treadmef", "readmef", 25},
    };
    QStringList order;
    for (const FormRecipe& recipe : formCatalog())
        order << recipe.className;
    for (const auto& [className, objectName, place] : built) {
        SCOPED_TRACE(className);
        EXPECT_EQ(order.indexOf(className), place);
        const FormRecipe& recipe = formCatalog().at(place);
        ASSERT_TRUE(recipe.create);
        Form* form = recipe.create(context, &owner);
        EXPECT_EQ(form->objectName(), objectName);
        EXPECT_STREQ(form->metaObject()->className(), className);
        EXPECT_FALSE(form->isVisible());
    }
    EXPECT_TRUE(printer.calls.isEmpty()); // building a dialog asks the printer nothing
}

TEST(ReadingCatalog, TheirMenuItemsAreEnabled) {
    FakePrinter printer;
    ScriptedDialogs dialogs;
    TfrmMain window(printer, dialogs);
    window.createDialogs();
    for (const char* caption :
         {"Leitura X Serial", "Leitura da Memória Fiscal", "Status dos CNFs vinculados"}) {
        SCOPED_TRACE(caption);
        QAction* item = nullptr;
        for (QAction* action : window.findChildren<QAction*>())
            if (action->text() == QString::fromUtf8(caption))
                item = action;
        ASSERT_TRUE(item);
        EXPECT_TRUE(item->isEnabled());
    }
}
