/*
 * Declares a dialog that describes its boxes as a list of Field records, each tying a line edit to
 * a position and a length.
 */
#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>
#include <vector>

class QLineEdit;

namespace Ui {
class Tstatusr;
}

// Shows, on request, the data of one user of the printer.
class Tstatusr : public Form {
    Q_OBJECT
public:
    Tstatusr(FormContext context, QWidget* parent = nullptr);
    // Declared here because destroying ui needs the complete Ui::Tstatusr, which this header only
    // forward-declares.
    ~Tstatusr() override;

protected:
    void beforeFirstShowing() override;

private slots:
    void Button2Click();

private:
    struct Field {
        QLineEdit* edit;
        int position;
        int length;
    };
    std::vector<Field> fields() const;

    std::unique_ptr<Ui::Tstatusr> ui;
    FormContext m_context;
};
