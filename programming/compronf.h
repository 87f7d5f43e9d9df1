#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class Tprogcnf;
}

// Programs one position of the non-fiscal receipt type table.
class Tprogcnf : public Form {
    Q_OBJECT
public:
    Tprogcnf(FormContext context, QWidget* parent = nullptr);
    ~Tprogcnf() override;

private slots:
    void BitBtn2Click();

private:
    std::unique_ptr<Ui::Tprogcnf> ui;
    FormContext m_context;
};
