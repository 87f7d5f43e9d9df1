/*
 * Declares the dialog that sends one receipt type per button click; it owns its Ui object, which
 * the .cpp completes for construction and destruction.
 */
#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class NonFiscalDocumentDialog;
}

// Programs one position of the non-fiscal receipt type table.
class NonFiscalDocumentDialog : public Form {
    Q_OBJECT
public:
    NonFiscalDocumentDialog(FormContext context, QWidget* parent = nullptr);
    ~NonFiscalDocumentDialog() override;

private slots:
    void programDocumentType();

private:
    std::unique_ptr<Ui::NonFiscalDocumentDialog> ui;
    FormContext m_context;
};
