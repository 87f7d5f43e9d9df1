/*
 * Declares a one-slot form that owns its Ui object, so its destructor needs a source file with the
 * complete class.
 */
#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class Ttamcode;
}

// Sets the size of the product code.
class Ttamcode : public Form {
    Q_OBJECT
public:
    Ttamcode(FormContext context, QWidget* parent = nullptr);
    ~Ttamcode() override;

private slots:
    void BitBtn2Click();

private:
    std::unique_ptr<Ui::Ttamcode> ui;
    FormContext m_context;
};
