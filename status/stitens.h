#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class TfStatIt;
}

// Shows, on request, the number of items sold in the receipt in progress.
class TfStatIt : public Form {
    Q_OBJECT
public:
    TfStatIt(FormContext context, QWidget* parent = nullptr);
    ~TfStatIt() override;

private slots:
    void Button2Click();

private:
    std::unique_ptr<Ui::TfStatIt> ui;
    FormContext m_context;
};
