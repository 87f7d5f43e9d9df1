#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

class QButtonGroup;

namespace Ui {
class PaymentDialog;
}

// Registers the payments of the open receipt, one per OK, and prints the lines that follow.
class PaymentDialog : public Form {
    Q_OBJECT
public:
    PaymentDialog(FormContext context, QWidget* parent = nullptr);
    ~PaymentDialog() override;

protected:
    void onActivation() override;

private slots:
    void pay();
    void offerCommercialLines();

private:
    void printCommercialLines();

    std::unique_ptr<Ui::PaymentDialog> ui;
    FormContext m_context;
    QButtonGroup* m_closingLines;
};
