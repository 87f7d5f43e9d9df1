#pragma once

#include "status/statuslines.h"
#include "status/tablestatusdialog.h"

#include <memory>

namespace Ui {
class Tstalqs;
}

// Reads the sixteen tax-rate positions one by one into a table, free positions greyed, and saves
// the table to a text file.
class Tstalqs : public TableStatusDialog {
    Q_OBJECT
public:
    Tstalqs(FormContext context, QWidget* parent = nullptr);
    ~Tstalqs() override;

private slots:
    void Button2Click();
    void Button3Click();
    void Button1Click();

private:
    void readTable() override;

    std::unique_ptr<Ui::Tstalqs> ui;
    StatusLines m_lines;
};
