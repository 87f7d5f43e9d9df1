#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class Taliquotas;
}

// Loads one position of the tax-rate table, or frees it.
class Taliquotas : public Form {
    Q_OBJECT
public:
    Taliquotas(FormContext context, QWidget* parent = nullptr);
    ~Taliquotas() override;

private slots:
    void BitBtn2Click();

private:
    std::unique_ptr<Ui::Taliquotas> ui;
    FormContext m_context;
};
