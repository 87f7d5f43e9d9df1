#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

class QButtonGroup;

namespace Ui {
class Treadmef;
}

// The fiscal memory reading, printed or into a file, between two dates or two reductions.
class Treadmef : public Form {
    Q_OBJECT
public:
    Treadmef(FormContext context, QWidget* parent = nullptr);
    ~Treadmef() override;

protected:
    void FormActivate() override;

private slots:
    void RadioGroup1Click();
    void SpeedButton2Click();
    void SpeedButton1Click();

private:
    std::unique_ptr<Ui::Treadmef> ui;
    FormContext m_context;
    QButtonGroup* m_mode;
};
