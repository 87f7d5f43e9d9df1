#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class Tstequipo;
}

// Shows, on request, make, model, version and serial number of the printer.
class Tstequipo : public Form {
    Q_OBJECT
public:
    Tstequipo(FormContext context, QWidget* parent = nullptr);
    ~Tstequipo() override;

private slots:
    void Button2Click();

private:
    std::unique_ptr<Ui::Tstequipo> ui;
    FormContext m_context;
};
