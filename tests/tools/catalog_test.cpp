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

// The tools' menu items are enabled and each shows its tool.
TEST(ToolsCatalog, TheMenuShowsEachTool) {
    FakePrinter printer;
    ScriptedDialogs dialogs;
    TfrmMain window(printer, dialogs);
    window.createDialogs();
    const std::pair<const char*, const char*> items[] = {
        {"Configurarcabealho1", "TfHeader"},         {"AutovendaFISCAL1", "TautoVndF"},
        {"Autocancelamentoglobal1", "TfCancGlobal"}, {"Autopagamentoglobal1", "TfPagaGlobal"},
        {"Roteirodeinterveno1", "TfRoteiro"},        {"Opesavanadas1", "TfTecnico"},
    };
    for (const auto& [item, className] : items) {
        SCOPED_TRACE(item);
        auto* action = window.findChild<QAction*>(item);
        ASSERT_TRUE(action);
        EXPECT_TRUE(action->isEnabled());
        action->trigger();
        Form* dialog = window.registry().find(className);
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dialog->isVisible());
        dialog->hide();
    }
}
