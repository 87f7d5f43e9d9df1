#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class AutoCancellationDialog;
}

// Cancels every item of the open receipt, item 1 upwards, until the printer has no further item.
class AutoCancellationDialog : public Form {
    Q_OBJECT
public:
    AutoCancellationDialog(FormContext context, QWidget* parent = nullptr);
    ~AutoCancellationDialog() override;

private slots:
    void cancelEveryItem();

private:
    std::unique_ptr<Ui::AutoCancellationDialog> ui;
    FormContext m_context;
};
