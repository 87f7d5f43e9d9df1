#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class Thordat;
}

// Shows the printer's clock and sets a new date and time.
class Thordat : public Form {
    Q_OBJECT
public:
    Thordat(FormContext context, QWidget* parent = nullptr);
    ~Thordat() override;

protected:
    void FormActivate() override;

private slots:
    void BitBtn2Click();

private:
    std::unique_ptr<Ui::Thordat> ui;
    FormContext m_context;
};
