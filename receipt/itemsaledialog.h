#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

class QButtonGroup;
class QKeyEvent;

namespace Ui {
class ItemSaleDialog;
}

// Sells one item of the open fiscal receipt per press of "Vender".
class ItemSaleDialog : public Form {
    Q_OBJECT
public:
    ItemSaleDialog(FormContext context, QWidget* parent = nullptr);
    ~ItemSaleDialog() override;

protected:
    void onActivation() override;

private slots:
    void sell();
    void nameTaxRates();

private:
    std::unique_ptr<Ui::ItemSaleDialog> ui;
    FormContext m_context;
    QButtonGroup* m_digits;
};
