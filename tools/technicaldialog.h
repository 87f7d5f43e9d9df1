#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <memory>

namespace Ui {
class TechnicalDialog;
}

// Behind the access code: records the printer's identification and erases its working memory,
// the two service operations of a technical intervention.
class TechnicalDialog : public Form {
    Q_OBJECT
public:
    TechnicalDialog(FormContext context, QWidget* parent = nullptr);
    ~TechnicalDialog() override;

protected:
    // Every showing asks for the access code anew.
    void hideEvent(QHideEvent* event) override;

private slots:
    void unlock();
    void recordIdentification();
    void resetRam();

private:
    void showProtected(bool visible);

    std::unique_ptr<Ui::TechnicalDialog> ui;
    FormContext m_context;
};
