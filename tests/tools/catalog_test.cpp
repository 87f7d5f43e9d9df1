/*
 * Chooses each tool in the main window's menu and checks that the form registered under the
 * matching class name appears.
 */
#include "shell/form.h"
#include "shell/formregistry.h"
#include "tests/support/mainwindowfixture.h"

#include <QAction>
#include <QWidget>
#include <gtest/gtest.h>

// The tools' menu items are enabled and each shows its tool.
TEST(ToolsCatalog, TheMenuShowsEachTool) {
    MainWindowFixture f;
    ASSERT_NO_FATAL_FAILURE(f.start());
    const std::pair<const char*, const char*> items[] = {
        {"headerLayoutAction", "HeaderLayoutDialog"},         {"autoFiscalSaleAction", "AutoSaleDialog"},
        {"autoCancellationAction", "AutoCancellationDialog"}, {"globalPaymentAction", "GlobalPaymentDialog"},
        {"interventionScriptAction", "ScriptDialog"},        {"advancedOptionsAction", "TechnicalDialog"},
    };
    for (const auto& [item, className] : items) {
        SCOPED_TRACE(item);
        ASSERT_NO_FATAL_FAILURE(f.choose(item));
        Form* dialog = f.window.registry().find(className);
        // Stops the test before a missing form would be dereferenced below.
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dialog->isVisible());
        // Hidden again so that no earlier tool is still on show when the next item is chosen.
        dialog->hide();
    }
}
