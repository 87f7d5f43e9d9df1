#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class Tcupomnf;
}

// Opens a non-fiscal receipt linked to an earlier fiscal receipt, header and all, in one step,
// tells how it went and closes.
class Tcupomnf : public Form {
    Q_OBJECT
public:
    Tcupomnf(FormContext context, QWidget* parent = nullptr);
    ~Tcupomnf() override;

private slots:
    void BitBtn2Click();
    void BitBtn1Click();

private:
    std::unique_ptr<Ui::Tcupomnf> ui;
    FormContext m_context;
};
