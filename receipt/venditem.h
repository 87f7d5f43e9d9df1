#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

class QButtonGroup;
class QKeyEvent;

namespace Ui {
class Tfrmitem4;
}

// Sells one item of the open fiscal receipt per press of "Vender".
class Tfrmitem4 : public Form {
    Q_OBJECT
public:
    Tfrmitem4(FormContext context, QWidget* parent = nullptr);
    ~Tfrmitem4() override;

protected:
    void FormActivate() override;

private slots:
    void Button2Click();
    void Button3Click();
    void BitBtn1Click();

private:
    std::unique_ptr<Ui::Tfrmitem4> ui;
    FormContext m_context;
    QButtonGroup* m_digits;
};
