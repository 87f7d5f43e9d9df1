#pragma once

#include "app/mainwindow.h"
#include "tests/support/activation.h"
#include "tests/support/fakeprinter.h"
#include "tests/support/popups.h"
#include "tests/support/scripteddialogs.h"

#include <QAction>
#include <gtest/gtest.h>

// The program's main window with every dialog built, a scripted printer and scripted boxes, for
// the tests that reach the dialogs through its menus.
struct MainWindowFixture {
    FakePrinter printer;
    ScriptedDialogs dialogs;
    MainWindow window{printer, dialogs};

    MainWindowFixture() { window.createDialogs(); }

    // The operator starts the program: the window's first activation asks the port question
    // (answered No, COM1) and reads the printer's state (free unless told otherwise). The menus
    // can be used from then on; tests look past what the start asked and called.
    void start(const QByteArray& status = QByteArrayLiteral("00000111")) {
        dialogs.confirmAnswers.push_back(Dialogs::Answer::No);
        printer.willAnswer("ecfStatusImp", status);
        ASSERT_TRUE(activate(&window));
        printer.calls.clear();
        dialogs.shown.clear();
    }
    // The operator picks the menu item named so, "sellItemAction" (a disabled one cannot be).
    void choose(const char* item) { ASSERT_TRUE(pickFromMenu(&window, item)) << item; }
    QAction* item(const char* name) { return window.findChild<QAction*>(name); }
};
