#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

class QButtonGroup;

namespace Ui {
class Tfrmadsub;
}

// Adds a surcharge or a discount to the receipt's subtotal, or takes the last one back.
class Tfrmadsub : public Form {
    Q_OBJECT
public:
    Tfrmadsub(FormContext context, QWidget* parent = nullptr);
    ~Tfrmadsub() override;

private slots:
    void Button2Click();
    void Button1Click();

private:
    std::unique_ptr<Ui::Tfrmadsub> ui;
    FormContext m_context;
    QButtonGroup* m_kind;
};
