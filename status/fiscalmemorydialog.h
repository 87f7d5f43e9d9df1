#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

class QButtonGroup;

namespace Ui {
class FiscalMemoryDialog;
}

// The fiscal memory reading, printed or into a file, between two dates or two reductions.
class FiscalMemoryDialog : public Form {
    Q_OBJECT
public:
    FiscalMemoryDialog(FormContext context, QWidget* parent = nullptr);
    ~FiscalMemoryDialog() override;

protected:
    void onActivation() override;

private slots:
    void showModeFields();
    void readFiscalMemory();

private:
    std::unique_ptr<Ui::FiscalMemoryDialog> ui;
    FormContext m_context;
    QButtonGroup* m_mode;
};
