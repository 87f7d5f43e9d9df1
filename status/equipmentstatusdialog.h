#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class EquipmentStatusDialog;
}

// Shows, on request, make, model, version and serial number of the printer.
class EquipmentStatusDialog : public Form {
    Q_OBJECT
public:
    EquipmentStatusDialog(FormContext context, QWidget* parent = nullptr);
    ~EquipmentStatusDialog() override;

private slots:
    void readStatus();

private:
    std::unique_ptr<Ui::EquipmentStatusDialog> ui;
    FormContext m_context;
};
