#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class AllTaxRatesDialog;
}

// The whole tax-rate table in a grid: read back from the printer, edited and sent.
class AllTaxRatesDialog : public Form {
    Q_OBJECT
public:
    AllTaxRatesDialog(FormContext context, QWidget* parent = nullptr);
    ~AllTaxRatesDialog() override;

protected:
    void onActivation() override;

private slots:
    void sendRates();
    void readRates();

private:
    std::unique_ptr<Ui::AllTaxRatesDialog> ui;
    FormContext m_context;
};
