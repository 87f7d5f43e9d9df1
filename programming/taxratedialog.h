#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class TaxRateDialog;
}

// Loads one position of the tax-rate table, or frees it.
class TaxRateDialog : public Form {
    Q_OBJECT
public:
    TaxRateDialog(FormContext context, QWidget* parent = nullptr);
    ~TaxRateDialog() override;

private slots:
    void programRate();

private:
    std::unique_ptr<Ui::TaxRateDialog> ui;
    FormContext m_context;
};
