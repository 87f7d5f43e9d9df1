#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <QDateTime>
#include <functional>
#include <memory>

namespace Ui {
class ChequesDialog;
}

// Fills in the cheque placed in the printer, with the function of the printer model the operator
// names each time he comes to the dialog.
class ChequesDialog : public Form {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    ChequesDialog(FormContext context, QWidget* parent = nullptr);
    ~ChequesDialog() override;

    // Where the cheque's date comes from; the computer's clock unless told otherwise.
    void setClock(Clock clock) { m_clock = std::move(clock); }

protected:
    void onActivation() override;

private slots:
    void fillCheque();

private:
    std::unique_ptr<Ui::ChequesDialog> ui;
    FormContext m_context;
    Clock m_clock = &QDateTime::currentDateTime;
    int m_model = 0; // cheques::Belmar or cheques::Corsel, asked at every activation
};
