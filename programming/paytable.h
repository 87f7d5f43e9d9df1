/*
 * Declares a form with one slot and an owned Ui object; the destructor must be defined where that
 * class is complete.
 */
#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class Ttablepay;
}

// Programs one position of the payment-type table.
class Ttablepay : public Form {
    Q_OBJECT
public:
    Ttablepay(FormContext context, QWidget* parent = nullptr);
    ~Ttablepay() override;

private slots:
    void BitBtn2Click();

private:
    std::unique_ptr<Ui::Ttablepay> ui;
    FormContext m_context;
};
