#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class Tvendcnf;
}

// Registers sales, one per "Submete", in the unlinked non-fiscal receipt the main window opened.
class Tvendcnf : public Form {
    Q_OBJECT
public:
    Tvendcnf(FormContext context, QWidget* parent = nullptr);
    ~Tvendcnf() override;

private slots:
    void Button1Click();
    void Button2Click();

private:
    std::unique_ptr<Ui::Tvendcnf> ui;
    FormContext m_context;
};
