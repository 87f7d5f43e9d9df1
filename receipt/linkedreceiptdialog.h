#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class LinkedReceiptDialog;
}

// Opens a non-fiscal receipt linked to an earlier fiscal receipt, header and all, in one step,
// tells how it went and closes.
class LinkedReceiptDialog : public Form {
    Q_OBJECT
public:
    LinkedReceiptDialog(FormContext context, QWidget* parent = nullptr);
    ~LinkedReceiptDialog() override;

private slots:
    void openLinkedReceipt();

private:
    std::unique_ptr<Ui::LinkedReceiptDialog> ui;
    FormContext m_context;
};
