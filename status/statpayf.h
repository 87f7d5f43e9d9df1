#pragma once

#include "status/statuslines.h"
#include "status/tablestatusdialog.h"

#include <memory>

namespace Ui {
class Tstatpay;
}

// Reads the twenty payment-type positions one by one into a table, inactive ones greyed, and
// saves the table to a text file.
class Tstatpay : public TableStatusDialog {
    Q_OBJECT
public:
    Tstatpay(FormContext context, QWidget* parent = nullptr);
    ~Tstatpay() override;

private slots:
    void Button2Click();
    void Button3Click();
    void Button1Click();

private:
    void readTable() override;

    std::unique_ptr<Ui::Tstatpay> ui;
    StatusLines m_lines;
};
