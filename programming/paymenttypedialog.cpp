/*
 * Sends a position and a description to the printer as one payment type. The program button
 * triggers the call, an error is reported and leaves the form as it was, and a success leads to a
 * question whose answer decides whether the dialog stays open. The form keeps no state of its own
 * besides its widgets.
 */
#include "programming/paymenttypedialog.h"

#include "driver/printer.h"
#include "shell/dialogs.h"
#include "ui_paymenttypedialog.h"

#include <QStyle>

PaymentTypeDialog::PaymentTypeDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::PaymentTypeDialog>()), m_context(context) {
    ui->setupUi(this);
    ui->programButton->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ui->closeButton->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    setFixedBorder(true);
    connect(ui->programButton, &QPushButton::clicked, this, &PaymentTypeDialog::programPaymentType);
    connect(ui->closeButton, &QPushButton::clicked, this, &QWidget::hide);
}

PaymentTypeDialog::~PaymentTypeDialog() = default;

// With no position chosen the first one, "00", is programmed. After a success the operator
// either goes on with the next payment type (the description ready to be retyped) or is done.
void PaymentTypeDialog::programPaymentType() {
    // The item's text is sent, not its index, so the list entries must read exactly as the printer
    // call expects them.
    const QString position = ui->positionList->currentIndex() < 0 ? QStringLiteral("00")
                                                                  : ui->positionList->currentText();
    const int32_t result = m_context.printer.ecfPayPatterns(position, ui->descriptionEdit->text());
    if (result != 0) {
        m_context.dialogs.errorReport(this, result);
        return;
    }
    const auto answer =
        m_context.dialogs.confirm(this, QStringLiteral("A programação foi efetuada com sucesso! "
                                                       "Deseja programar outro pagamento?"));
    // Yes keeps the chosen position, which the operator must change for the next type. An answer
    // that is neither Yes nor No changes nothing.
    if (answer == Dialogs::Answer::Yes) {
        ui->descriptionEdit->setFocus();
        ui->descriptionEdit->selectAll();
    } else if (answer == Dialogs::Answer::No) {
        hide();
    }
}
