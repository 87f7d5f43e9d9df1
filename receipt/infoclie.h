#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class Tinformcliente;
}

// Sends the customer's tax numbers (CNPJ, CPF) for the open receipt.
class Tinformcliente : public Form {
    Q_OBJECT
public:
    Tinformcliente(FormContext context, QWidget* parent = nullptr);
    ~Tinformcliente() override;

private slots:
    void Button1Click();
    void BitBtn1Click();

private:
    std::unique_ptr<Ui::Tinformcliente> ui;
    FormContext m_context;
};
