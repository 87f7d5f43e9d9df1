#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class ItemCountStatusDialog;
}

// Shows, on request, the number of items sold in the receipt in progress.
class ItemCountStatusDialog : public Form {
    Q_OBJECT
public:
    ItemCountStatusDialog(FormContext context, QWidget* parent = nullptr);
    ~ItemCountStatusDialog() override;

private slots:
    void readStatus();

private:
    std::unique_ptr<Ui::ItemCountStatusDialog> ui;
    FormContext m_context;
};
