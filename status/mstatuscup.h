#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class TFormStatusCup;
}

// Shows, on request, the receipt status: ECF and receipt numbers, document kind, clock, subtotal
// and grand total.
class TFormStatusCup : public Form {
    Q_OBJECT
public:
    TFormStatusCup(FormContext context, QWidget* parent = nullptr);
    ~TFormStatusCup() override;

private slots:
    void Button1Click();

private:
    std::unique_ptr<Ui::TFormStatusCup> ui;
    FormContext m_context;
};
