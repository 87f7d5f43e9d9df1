#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

class QButtonGroup;

namespace Ui {
class ItemDiscountDialog;
}

// Gives a discount on the last item sold, or takes it back.
class ItemDiscountDialog : public Form {
    Q_OBJECT
public:
    ItemDiscountDialog(FormContext context, QWidget* parent = nullptr);
    ~ItemDiscountDialog() override;

private slots:
    void sendDiscount();

private:
    std::unique_ptr<Ui::ItemDiscountDialog> ui;
    FormContext m_context;
    QButtonGroup* m_operation;
};
