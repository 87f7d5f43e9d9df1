#pragma once

#include "status/statuslines.h"
#include "status/tablestatusdialog.h"

#include <memory>

namespace Ui {
class TaxRateStatusDialog;
}

// Reads the sixteen tax-rate positions one by one into a table, free positions greyed, and saves
// the table to a text file.
class TaxRateStatusDialog : public TableStatusDialog {
    Q_OBJECT
public:
    TaxRateStatusDialog(FormContext context, QWidget* parent = nullptr);
    ~TaxRateStatusDialog() override;

private slots:
    void readStatus();
    void save();
    void hideAndResetProgress();

private:
    void readTable() override;

    std::unique_ptr<Ui::TaxRateStatusDialog> ui;
    StatusLines m_lines;
};
