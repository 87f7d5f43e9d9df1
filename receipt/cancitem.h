#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

class QButtonGroup;

namespace Ui {
class Tcancitm;
}

// Gives a discount on the last item sold, or takes it back.
class Tcancitm : public Form {
    Q_OBJECT
public:
    Tcancitm(FormContext context, QWidget* parent = nullptr);
    ~Tcancitm() override;

private slots:
    void BitBtn2Click();
    void BitBtn1Click();

private:
    std::unique_ptr<Ui::Tcancitm> ui;
    FormContext m_context;
    QButtonGroup* m_operation;
};
