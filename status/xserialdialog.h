#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <vector>

class QLineEdit;

// The serial X reading: the printer's counters and totalizers read as data and spread over 55
// read-only fields, read again each time the operator comes to the dialog.
class XSerialDialog : public Form {
    Q_OBJECT
public:
    XSerialDialog(FormContext context, QWidget* parent = nullptr);

protected:
    void onActivation() override;

private slots:
    void emptyAndHide();

private:
    FormContext m_context;
    std::vector<QLineEdit*> m_edits; // one per field, in the order of xserial::fields()
};
