#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class AllNonFiscalDocumentsDialog;
}

// The whole non-fiscal receipt type table in a grid: read back, cleared, edited and sent.
class AllNonFiscalDocumentsDialog : public Form {
    Q_OBJECT
public:
    AllNonFiscalDocumentsDialog(FormContext context, QWidget* parent = nullptr);
    ~AllNonFiscalDocumentsDialog() override;

protected:
    void onActivation() override;

private slots:
    void sendDocumentTypes();
    void readDocumentTypes();
    void clearTable();

private:
    std::unique_ptr<Ui::AllNonFiscalDocumentsDialog> ui;
    FormContext m_context;
};
