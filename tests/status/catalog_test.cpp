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

// The main window builds the status dialogs in their places of the start-up order.
TEST(StatusCatalog, TheStatusDialogsAreBuiltInTheirPlaces) {
    FakePrinter printer;
    ScriptedDialogs dialogs;
    RunValues values;
    FormRegistry registry;
    const FormContext context{printer, dialogs, values, registry};
    QWidget owner;

    const std::pair<const char*, const char*> built[] = {
        {"TFormStatusImp", "FormStatusImp"},
        {"TFormStatusCup", "FormStatusCup"},
        {"Tstalqs", "stalqs"},
        {"Tstatpay", "statpay"},
        {"Tstatnfs", "statnfs"},
        {"Tstatusr", "statusr"},
        {"Tstequipo", "stequipo"},
        {"Ttroco", "troco"},
        {"TfStatIt", "fStatIt"},
    };
    QStringList order;
    for (const FormRecipe& recipe : formCatalog())
        order << recipe.className;
    int previous = -1;
    for (const auto& [className, objectName] : built) {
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

TEST(StatusCatalog, TheStatusMenuShowsEachDialog) {
    FakePrinter printer;
    printer.alwaysAnswer("ecfStatusImp", "00000111");
    ScriptedDialogs dialogs;
    TfrmMain window(printer, dialogs);
    window.createDialogs();
    const std::pair<const char*, const char*> items[] = {
        {"Statusdaimpressora1", "TFormStatusImp"}, {"Statusdocupom1", "TFormStatusCup"},
        {"Statusdasalquotas1", "Tstalqs"},         {"Statusdasformasdepagamento1", "Tstatpay"},
        {"StatusdoscomprovantesNFs1", "Tstatnfs"}, {"Dadossobreousurio1", "Tstatusr"},
        {"DadossobreoECF1", "Tstequipo"},          {"Statusdotroco1", "Ttroco"},
        {"Statusdonmerodeitens1", "TfStatIt"},
    };
    for (const auto& [item, form] : items) {
        SCOPED_TRACE(item);
        auto* action = window.findChild<QAction*>(item);
        ASSERT_NE(action, nullptr);
        EXPECT_TRUE(action->isEnabled());
        action->trigger();
        Form* dialog = window.registry().find(form);
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->isVisible());
        dialog->hide();
    }
    EXPECT_TRUE(dialogs.shown.isEmpty());
    // Nothing is read when a status dialog opens.
    EXPECT_FALSE(printer.calls.contains("ecfStatusCupom(1)"));
}
