#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class DateTimeDialog;
}

// Shows the printer's clock and sets a new date and time.
class DateTimeDialog : public Form {
    Q_OBJECT
public:
    DateTimeDialog(FormContext context, QWidget* parent = nullptr);
    ~DateTimeDialog() override;

protected:
    void onActivation() override;

private slots:
    void setClock();

private:
    std::unique_ptr<Ui::DateTimeDialog> ui;
    FormContext m_context;
};
