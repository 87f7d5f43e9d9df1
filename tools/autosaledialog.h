#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class AutoSaleDialog;
}

// Sells one generated item at every tax index into the receipt that is open, optionally with an
// item discount and five authentications after each sale.
class AutoSaleDialog : public Form {
    Q_OBJECT
public:
    AutoSaleDialog(FormContext context, QWidget* parent = nullptr);
    ~AutoSaleDialog() override;

private slots:
    void sellEveryRate();

private:
    // Sells, discounts and authenticates item n; false when the run must end.
    bool runItem(int item);
    void showStep(const QString& text);

    std::unique_ptr<Ui::AutoSaleDialog> ui;
    FormContext m_context;
};
