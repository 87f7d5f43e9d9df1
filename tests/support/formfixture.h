#pragma once

#include "shell/formcontext.h"
#include "shell/formregistry.h"
#include "shell/runvalues.h"
#include "tests/support/activation.h"
#include "tests/support/fakeprinter.h"
#include "tests/support/operatorinput.h"
#include "tests/support/popups.h"
#include "tests/support/scripteddialogs.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

// One dialog with a scripted printer and scripted boxes, and another window of the program to
// come back from, so that activation happens as it does for the operator.
template <class F, class P = FakePrinter> struct FormFixture {
    P printer;
    ScriptedDialogs dialogs;
    RunValues values;
    FormRegistry registry;
    F form{FormContext{printer, dialogs, values, registry}};
    QWidget elsewhere;

    // The operator comes to the dialog from another window of the program.
    void open() {
        ASSERT_TRUE(activate(&elsewhere));
        form.present();
        ASSERT_TRUE(waitForActivation(&form));
    }

    template <class W> W* child(const QString& name) {
        W* widget = form.template findChild<W*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    QLineEdit* edit(const QString& name) { return child<QLineEdit>(name); }
    // The operator's hands: the edit's text is selected and typed over, buttons are clicked with
    // the mouse, so that limits, validators and disabled controls act as they do for the operator.
    void type(const QString& name, const QString& text) { retype(edit(name), text); }
    void press(const QString& name) { clickButton(child<QAbstractButton>(name)); }
    QButtonGroup* group(const QString& name) { return child<QButtonGroup>(name + "Buttons"); }
    void choose(const QString& name, int item) { clickButton(group(name)->button(item)); }
};
