#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class TfAllCNFs;
}

// The whole non-fiscal receipt type table in a grid: read back, cleared, edited and sent.
class TfAllCNFs : public Form {
    Q_OBJECT
public:
    TfAllCNFs(FormContext context, QWidget* parent = nullptr);
    ~TfAllCNFs() override;

protected:
    void FormActivate() override;

private slots:
    void Button1Click();
    void Button2Click();
    void Button3Click();

private:
    std::unique_ptr<Ui::TfAllCNFs> ui;
    FormContext m_context;
};
