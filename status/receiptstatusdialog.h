#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class ReceiptStatusDialog;
}

// Shows, on request, the receipt status: ECF and receipt numbers, document kind, clock, subtotal
// and grand total.
class ReceiptStatusDialog : public Form {
    Q_OBJECT
public:
    ReceiptStatusDialog(FormContext context, QWidget* parent = nullptr);
    ~ReceiptStatusDialog() override;

private slots:
    void readStatus();

private:
    std::unique_ptr<Ui::ReceiptStatusDialog> ui;
    FormContext m_context;
};
