#pragma once

#include "app/formcatalog.h"
#include "shell/form.h"
#include "shell/formcontext.h"
#include "shell/formregistry.h"
#include "shell/runvalues.h"
#include "tests/support/fakeprinter.h"
#include "tests/support/scripteddialogs.h"

#include <QWidget>

// Dialogs of the catalogue built one by one outside the main window, as its creation handlers
// build them, on a scripted printer with scripted boxes.
struct LooseDialogs {
    FakePrinter printer;
    ScriptedDialogs dialogs;
    RunValues values;
    FormRegistry registry;
    QWidget owner;

    Form* build(const FormRecipe& recipe) {
        return recipe.create(FormContext{printer, dialogs, values, registry}, &owner);
    }
};
