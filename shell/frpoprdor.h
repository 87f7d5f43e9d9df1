#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class Tfrmopera;
}

// The operator confirms a report or a closing chosen in the menu, and names himself.
class Tfrmopera : public Form {
    Q_OBJECT
public:
    Tfrmopera(FormContext context, QWidget* parent = nullptr);
    ~Tfrmopera() override;

protected:
    void FormActivate() override;

private slots:
    void BitBtn1Click();
    void BitBtn2Click();

private:
    std::unique_ptr<Ui::Tfrmopera> ui;
    FormContext m_context;
};
