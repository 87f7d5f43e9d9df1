#pragma once

#include "shell/form.h"
#include "shell/formcontext.h"

#include <QVector>
#include <cstdint>
#include <memory>
#include <optional>

class QButtonGroup;

namespace Ui {
class GlobalPaymentDialog;
}

// Pays the open receipt's subtotal in equal shares over the active payment positions, the last
// share making up the subtotal exactly, optionally so that the printer gives change.
class GlobalPaymentDialog : public Form {
    Q_OBJECT
public:
    GlobalPaymentDialog(FormContext context, QWidget* parent = nullptr);
    ~GlobalPaymentDialog() override;

private slots:
    void payEveryPosition();

private:
    // The active payment positions; nothing when an answer was an error (already reported).
    std::optional<QVector<int>> activePositions();
    // The receipt's subtotal in cents; nothing when it could not be read (already reported).
    std::optional<int64_t> readSubtotal();
    void pay(int64_t subtotalCents, const QVector<int>& positions);
    void showStep(const QString& text);
    void reportErrorAnswer(const QString& digits);

    std::unique_ptr<Ui::GlobalPaymentDialog> ui;
    FormContext m_context;
    QButtonGroup* m_choice;
};
