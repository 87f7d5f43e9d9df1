#pragma once

#include "shell/formcontext.h"

#include <QString>
#include <functional>
#include <vector>

class Form;
class QWidget;

// The program's dialogs in the order they are created at start, each with the function that
// builds it. A dialog without one is not built yet, and its menu items stay disabled.
struct FormRecipe {
    QString className;
    std::function<Form*(FormContext, QWidget*)> create;
};

const std::vector<FormRecipe>& formCatalog();
