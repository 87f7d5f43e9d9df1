#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"
#include "status/statuslines.h"

#include <memory>

namespace Ui {
class Tstatnfs;
}

// Reads the twenty non-fiscal receipt types one by one: their programming in the upper box, their
// totalizers in the lower one, free positions greyed; saves both to a text file.
class Tstatnfs : public Form {
    Q_OBJECT
public:
    Tstatnfs(FormContext context, QWidget* parent = nullptr);
    ~Tstatnfs() override;

protected:
    // No Esc either: the dialog closes only through "OK".
    void reject() override {}

private slots:
    void Button2Click();
    void Button3Click();
    void Button1Click();

private:
    void readTable();
    void setButtonsEnabled(bool enabled);

    std::unique_ptr<Ui::Tstatnfs> ui;
    FormContext m_context;
    StatusLines m_documents;
    StatusLines m_totalizers;
    int m_position = 0;
};
