#pragma once

#include "status/statuslines.h"
#include "status/tablestatusdialog.h"

#include <memory>

namespace Ui {
class NonFiscalStatusDialog;
}

// Reads the twenty non-fiscal receipt types one by one: their programming in the upper box, their
// totalizers in the lower one, free positions greyed; saves both to a text file.
class NonFiscalStatusDialog : public TableStatusDialog {
    Q_OBJECT
public:
    NonFiscalStatusDialog(FormContext context, QWidget* parent = nullptr);
    ~NonFiscalStatusDialog() override;

private slots:
    void readStatus();
    void save();
    void hideAndResetProgress();

private:
    void readTable() override;

    std::unique_ptr<Ui::NonFiscalStatusDialog> ui;
    StatusLines m_documents;
    StatusLines m_totalizers;
};
