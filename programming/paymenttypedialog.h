/*
 * Declares the payment type dialog, whose single slot does the programming and whose Ui object is
 * destroyed in the .cpp.
 */
#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class PaymentTypeDialog;
}

// Programs one position of the payment-type table.
class PaymentTypeDialog : public Form {
    Q_OBJECT
public:
    PaymentTypeDialog(FormContext context, QWidget* parent = nullptr);
    ~PaymentTypeDialog() override;

private slots:
    void programPaymentType();

private:
    std::unique_ptr<Ui::PaymentTypeDialog> ui;
    FormContext m_context;
};
