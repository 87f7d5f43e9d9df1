#pragma once

#include "app/mainwindow.h"
#include "shell/form.h"
#include "tests/support/activation.h"
#include "tests/support/fakeprinter.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/workdir.h"

#include <QTest>
#include <gtest/gtest.h>

// The whole program on a scripted printer: the main window with every dialog built as its child,
// in a working folder of its own, the port chosen and the printer free.
struct Program {
    WorkingDirectory dir;
    FakePrinter printer;
    ScriptedDialogs dialogs;
    MainWindow window{printer, dialogs};

    Program() {
        printer.alwaysAnswer("ecfStatusImp", "00000111");
        printer.alwaysAnswer("ecfStatusCupom", QByteArray(46, '0'));
        dialogs.confirmAnswers.push_back(Dialogs::Answer::No); // the port question
        window.createDialogs();
    }

    // The operator is back at the main window.
    void backToMainWindow() { ASSERT_TRUE(activate(&window)); }

    // The operator opens a dialog with its menu shortcut, as from the main window.
    Form* open(const QString& className, QKeyCombination shortcut) {
        Form* form = window.registry().find(className);
        EXPECT_NE(form, nullptr) << className.toStdString();
        if (!form)
            return nullptr;
        QTest::keyClick(&window, shortcut.key(), shortcut.keyboardModifiers());
        EXPECT_TRUE(waitForActivation(form)) << className.toStdString();
        return form;
    }
};

// Each built dialog with the shortcut of the menu item that opens it.
struct DialogOpening {
    const char* className;
    QKeyCombination shortcut;
};

inline const DialogOpening kBuiltDialogs[] = {
    {"OperatorDialog", Qt::ControlModifier | Qt::Key_X},     // Leitura X
    {"ItemSaleDialog", QKeyCombination(Qt::Key_Insert)},     // Vender item fiscal
    {"ItemCancellationDialog", Qt::ControlModifier | Qt::Key_Insert}, // Cancelamento de item
    {"ItemDiscountDialog", Qt::ControlModifier | Qt::Key_D},      // Desconto em item
    {"SubtotalAdjustmentDialog", Qt::AltModifier | Qt::Key_Backspace}, // Alteração de subtotal
    {"PaymentDialog", Qt::ControlModifier | Qt::Key_P},     // Pagamento
    {"CommercialLinesDialog", Qt::ControlModifier | Qt::Key_Y},      // Linhas comerciais
};
