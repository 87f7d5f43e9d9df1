#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

class QButtonGroup;

namespace Ui {
class Tdescitm;
}

// Cancels the last item of the open receipt, or the item at a given position.
class Tdescitm : public Form {
    Q_OBJECT
public:
    Tdescitm(FormContext context, QWidget* parent = nullptr);
    ~Tdescitm() override;

private slots:
    void RadioGroup1Click();
    void BitBtn2Click();
    void BitBtn1Click();

private:
    std::unique_ptr<Ui::Tdescitm> ui;
    FormContext m_context;
    QButtonGroup* m_level;
};
