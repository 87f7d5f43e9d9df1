#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"
#include "status/statuslines.h"

#include <memory>

namespace Ui {
class Tstatpay;
}

// Reads the twenty payment-type positions one by one into a table, inactive ones greyed, and
// saves the table to a text file.
class Tstatpay : public Form {
    Q_OBJECT
public:
    Tstatpay(FormContext context, QWidget* parent = nullptr);
    ~Tstatpay() override;

protected:
    // No Esc either: the dialog closes only through "OK".
    void reject() override {}

private slots:
    void Button2Click();
    void Button3Click();
    void Button1Click();

private:
    void readTable();
    void setButtonsEnabled(bool enabled);

    std::unique_ptr<Ui::Tstatpay> ui;
    FormContext m_context;
    StatusLines m_lines;
    int m_position = 0;
};
