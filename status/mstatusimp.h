#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class TFormStatusImp;
}

// Shows, on request, the printer status: users, internal state and the three sensors.
class TFormStatusImp : public Form {
    Q_OBJECT
public:
    TFormStatusImp(FormContext context, QWidget* parent = nullptr);
    ~TFormStatusImp() override;

protected:
    void FormActivate() override;

private slots:
    void Button1Click();

private:
    std::unique_ptr<Ui::TFormStatusImp> ui;
    FormContext m_context;
};
