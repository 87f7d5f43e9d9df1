#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class TautoVndF;
}

// Sells one generated item at every tax index into the receipt that is open, optionally with an
// item discount and five authentications after each sale.
class TautoVndF : public Form {
    Q_OBJECT
public:
    TautoVndF(FormContext context, QWidget* parent = nullptr);
    ~TautoVndF() override;

private slots:
    void Button1Click();
    void Button2Click();

private:
    // Sells, discounts and authenticates item n; false when the run must end.
    bool runItem(int item);
    void setProgress(const QString& text);

    std::unique_ptr<Ui::TautoVndF> ui;
    FormContext m_context;
};
