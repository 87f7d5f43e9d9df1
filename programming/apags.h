#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class TfAllPags;
}

// The whole payment-type table in a grid: read back from the printer, edited and sent.
class TfAllPags : public Form {
    Q_OBJECT
public:
    TfAllPags(FormContext context, QWidget* parent = nullptr);
    ~TfAllPags() override;

protected:
    void FormActivate() override;

private slots:
    void Button1Click();
    void Button2Click();

private:
    std::unique_ptr<Ui::TfAllPags> ui;
    FormContext m_context;
};
