#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class ChangeStatusDialog;
}

// Shows, on request, the description and accumulated value of the change totalizer.
class ChangeStatusDialog : public Form {
    Q_OBJECT
public:
    ChangeStatusDialog(FormContext context, QWidget* parent = nullptr);
    ~ChangeStatusDialog() override;

private slots:
    void readStatus();

private:
    std::unique_ptr<Ui::ChangeStatusDialog> ui;
    FormContext m_context;
};
