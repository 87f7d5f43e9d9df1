#pragma once

#include "status/statuslines.h"
#include "status/tablestatusdialog.h"

#include <memory>

namespace Ui {
class PaymentStatusDialog;
}

// Reads the twenty payment-type positions one by one into a table, inactive ones greyed, and
// saves the table to a text file.
class PaymentStatusDialog : public TableStatusDialog {
    Q_OBJECT
public:
    PaymentStatusDialog(FormContext context, QWidget* parent = nullptr);
    ~PaymentStatusDialog() override;

private slots:
    void readStatus();
    void save();

private:
    void readTable() override;

    std::unique_ptr<Ui::PaymentStatusDialog> ui;
    StatusLines m_lines;
};
