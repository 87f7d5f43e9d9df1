#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class TfTecnico;
}

// Behind the access code: records the printer's identification and erases its working memory,
// the two service operations of a technical intervention.
class TfTecnico : public Form {
    Q_OBJECT
public:
    TfTecnico(FormContext context, QWidget* parent = nullptr);
    ~TfTecnico() override;

protected:
    // Every showing asks for the access code anew.
    void hideEvent(QHideEvent* event) override;

private slots:
    void Button4Click();
    void Button2Click();
    void Button3Click();
    void Button1Click();

private:
    void showProtected(bool visible);

    std::unique_ptr<Ui::TfTecnico> ui;
    FormContext m_context;
};
