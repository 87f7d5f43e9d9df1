#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class TfCancGlobal;
}

// Cancels every item of the open receipt, item 1 upwards, until the printer has no further item.
class TfCancGlobal : public Form {
    Q_OBJECT
public:
    TfCancGlobal(FormContext context, QWidget* parent = nullptr);
    ~TfCancGlobal() override;

private slots:
    void Button1Click();
    void Button2Click();

private:
    std::unique_ptr<Ui::TfCancGlobal> ui;
    FormContext m_context;
};
