#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class ClientInfoDialog;
}

// Sends the customer's tax numbers (CNPJ, CPF) for the open receipt.
class ClientInfoDialog : public Form {
    Q_OBJECT
public:
    ClientInfoDialog(FormContext context, QWidget* parent = nullptr);
    ~ClientInfoDialog() override;

private slots:
    void sendClientInfo();

private:
    std::unique_ptr<Ui::ClientInfoDialog> ui;
    FormContext m_context;
};
