/*
 * Declares the header dialog; its destructor is defined in the .cpp because the Ui class is only
 * forward declared here.
 */
#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class HeaderDialog;
}

// Loads the user's header into the printer.
class HeaderDialog : public Form {
    Q_OBJECT
public:
    HeaderDialog(FormContext context, QWidget* parent = nullptr);
    ~HeaderDialog() override;

private slots:
    void programHeader();
    void resetRegistrationNumbers();

private:
    std::unique_ptr<Ui::HeaderDialog> ui;
    FormContext m_context;
};
