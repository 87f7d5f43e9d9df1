/*
 * Checks that the main window, once its dialogs are created, offers three reading and status menu
 * items as enabled actions.
 */
#include "app/formcatalog.h"
#include "app/mainwindow.h"
#include "shell/form.h"
#include "shell/formregistry.h"
#include "shell/runvalues.h"
#include "tests/support/fakeprinter.h"
#include "tests/support/scripteddialogs.h"

#include <QAction>
#include <QWidget>
#include <gtest/gtest.h>

TEST(ReadingCatalog, TheirMenuItemsAreEnabled) {
    FakePrinter printer;
    ScriptedDialogs dialogs;
    MainWindow window(printer, dialogs);
    window.createDialogs();
    for (const char* caption :
         {"Leitura X Serial", "Leitura da Memória Fiscal", "Status dos CNFs vinculados"}) {
        SCOPED_TRACE(caption);
        QAction* item = nullptr;
        for (QAction* action : window.findChildren<QAction*>())
            if (action->text() == QString::fromUtf8(caption))
                item = action;
        // The lookup goes by caption, so a renamed or absent item ends the test here, before the
        // null pointer is used.
        ASSERT_TRUE(item);
        EXPECT_TRUE(item->isEnabled());
    }
}
