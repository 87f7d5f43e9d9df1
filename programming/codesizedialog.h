/*
 * Keeps the widgets and printer context together for the programming slot.
 */
#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class CodeSizeDialog;
}

// Sets the size of the product code.
class CodeSizeDialog : public Form {
    Q_OBJECT
public:
    CodeSizeDialog(FormContext context, QWidget* parent = nullptr);
    // Needs the complete Ui class, so it is defined elsewhere.
    ~CodeSizeDialog() override;

private slots:
    void programCodeSize();

private:
    std::unique_ptr<Ui::CodeSizeDialog> ui;
    FormContext m_context;
};
