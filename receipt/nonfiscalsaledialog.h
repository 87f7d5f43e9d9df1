#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class NonFiscalSaleDialog;
}

// Registers sales, one per "Submete", in the unlinked non-fiscal receipt the main window opened.
class NonFiscalSaleDialog : public Form {
    Q_OBJECT
public:
    NonFiscalSaleDialog(FormContext context, QWidget* parent = nullptr);
    ~NonFiscalSaleDialog() override;

private slots:
    void sell();

private:
    std::unique_ptr<Ui::NonFiscalSaleDialog> ui;
    FormContext m_context;
};
