#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class PrinterStatusDialog;
}

// Shows, on request, the printer status: users, internal state and the three sensors.
class PrinterStatusDialog : public Form {
    Q_OBJECT
public:
    PrinterStatusDialog(FormContext context, QWidget* parent = nullptr);
    ~PrinterStatusDialog() override;

protected:
    void onActivation() override;

private slots:
    void readStatus();

private:
    std::unique_ptr<Ui::PrinterStatusDialog> ui;
    FormContext m_context;
};
