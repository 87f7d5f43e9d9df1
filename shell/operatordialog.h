#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class OperatorDialog;
}

// The operator confirms a report or a closing chosen in the menu, and names himself.
class OperatorDialog : public Form {
    Q_OBJECT
public:
    OperatorDialog(FormContext context, QWidget* parent = nullptr);
    ~OperatorDialog() override;

protected:
    void onActivation() override;

private slots:
    void performOperation();

private:
    std::unique_ptr<Ui::OperatorDialog> ui;
    FormContext m_context;
};
