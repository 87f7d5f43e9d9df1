#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <QDateTime>
#include <functional>
#include <memory>

namespace Ui {
class AuthenticationDialog;
}

// Prints an authentication on the document placed in the printer. Each time the operator comes
// to it, it proposes the time, the date and the subtotal of the open document.
class AuthenticationDialog : public Form {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    AuthenticationDialog(FormContext context, QWidget* parent = nullptr);
    ~AuthenticationDialog() override;

    // Where the proposal takes the time from; the computer's clock unless told otherwise.
    void setClock(Clock clock) { m_clock = std::move(clock); }

protected:
    void onActivation() override;

private slots:
    void authenticate();

private:
    std::unique_ptr<Ui::AuthenticationDialog> ui;
    FormContext m_context;
    Clock m_clock = &QDateTime::currentDateTime;
};
