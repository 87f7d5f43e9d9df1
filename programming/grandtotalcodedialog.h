#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class GrandTotalCodeDialog;
}

// Loads the ten symbols with which the printer encodes its grand total.
class GrandTotalCodeDialog : public Form {
    Q_OBJECT
public:
    GrandTotalCodeDialog(FormContext context, QWidget* parent = nullptr);
    ~GrandTotalCodeDialog() override;

private slots:
    void programEncoding();

private:
    std::unique_ptr<Ui::GrandTotalCodeDialog> ui;
    FormContext m_context;
};
