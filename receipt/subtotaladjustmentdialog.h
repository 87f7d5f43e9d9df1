#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

class QButtonGroup;

namespace Ui {
class SubtotalAdjustmentDialog;
}

// Adds a surcharge or a discount to the receipt's subtotal, or takes the last one back.
class SubtotalAdjustmentDialog : public Form {
    Q_OBJECT
public:
    SubtotalAdjustmentDialog(FormContext context, QWidget* parent = nullptr);
    ~SubtotalAdjustmentDialog() override;

private slots:
    void adjustSubtotal();

private:
    std::unique_ptr<Ui::SubtotalAdjustmentDialog> ui;
    FormContext m_context;
    QButtonGroup* m_kind;
};
