#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

class QButtonGroup;

namespace Ui {
class Tfrmtopay;
}

// Registers the payments of the open receipt, one per OK, and prints the lines that follow.
class Tfrmtopay : public Form {
    Q_OBJECT
public:
    Tfrmtopay(FormContext context, QWidget* parent = nullptr);
    ~Tfrmtopay() override;

protected:
    void FormActivate() override;

private slots:
    void BitBtn1Click();
    void CheckBox2Click();
    void BitBtn2Click();

private:
    void printCommercialLines();

    std::unique_ptr<Ui::Tfrmtopay> ui;
    FormContext m_context;
    QButtonGroup* m_closingLines;
};
