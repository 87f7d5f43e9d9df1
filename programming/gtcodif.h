#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class Tcodgt;
}

// Loads the ten symbols with which the printer encodes its grand total.
class Tcodgt : public Form {
    Q_OBJECT
public:
    Tcodgt(FormContext context, QWidget* parent = nullptr);
    ~Tcodgt() override;

private slots:
    void BitBtn2Click();

private:
    std::unique_ptr<Ui::Tcodgt> ui;
    FormContext m_context;
};
