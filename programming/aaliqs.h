#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class TfAllAliqs;
}

// The whole tax-rate table in a grid: read back from the printer, edited and sent.
class TfAllAliqs : public Form {
    Q_OBJECT
public:
    TfAllAliqs(FormContext context, QWidget* parent = nullptr);
    ~TfAllAliqs() override;

protected:
    void FormActivate() override;

private slots:
    void Button2Click();
    void Button3Click();

private:
    std::unique_ptr<Ui::TfAllAliqs> ui;
    FormContext m_context;
};
