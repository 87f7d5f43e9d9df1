#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class Ttroco;
}

// Shows, on request, the description and accumulated value of the change totalizer.
class Ttroco : public Form {
    Q_OBJECT
public:
    Ttroco(FormContext context, QWidget* parent = nullptr);
    ~Ttroco() override;

private slots:
    void Button2Click();

private:
    std::unique_ptr<Ui::Ttroco> ui;
    FormContext m_context;
};
