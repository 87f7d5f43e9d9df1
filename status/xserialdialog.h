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
    void Button2Click();

private:
    FormContext m_context;
    std::vector<QLineEdit*> m_edits; // Edit1 to Edit55, in reading order
};
