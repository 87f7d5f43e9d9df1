#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class AllPaymentTypesDialog;
}

// The whole payment-type table in a grid: read back from the printer, edited and sent.
class AllPaymentTypesDialog : public Form {
    Q_OBJECT
public:
    AllPaymentTypesDialog(FormContext context, QWidget* parent = nullptr);
    ~AllPaymentTypesDialog() override;

protected:
    void onActivation() override;

private slots:
    void sendPaymentTypes();
    void readPaymentTypes();

private:
    std::unique_ptr<Ui::AllPaymentTypesDialog> ui;
    FormContext m_context;
};
