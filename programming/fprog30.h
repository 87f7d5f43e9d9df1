/*
 * Declares a form whose two click slots share its widgets and FormContext.
 */
#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class Tfrmprog30;
}

// Loads the user's header into the printer.
class Tfrmprog30 : public Form {
    Q_OBJECT
public:
    Tfrmprog30(FormContext context, QWidget* parent = nullptr);
    // Must be defined where Ui::Tfrmprog30 is complete, because unique_ptr deletes it.
    ~Tfrmprog30() override;

private slots:
    void BitBtn2Click();
    void CheckBox1Click();

private:
    std::unique_ptr<Ui::Tfrmprog30> ui;
    FormContext m_context;
};
