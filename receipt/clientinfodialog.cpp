/*
 * Passes the customer's two typed numbers to the printer in a single call and reports a non-zero
 * result. The dialog remains open after sending, so the numbers can be corrected and sent again;
 * closing only hides it.
 */
#include "receipt/clientinfodialog.h"

#include "driver/printer.h"
#include "shell/dialogs.h"
#include "ui_clientinfodialog.h"

#include <QStyle>

ClientInfoDialog::ClientInfoDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::ClientInfoDialog>()), m_context(context) {
    ui->setupUi(this);
    ui->closeButton->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    setFixedBorder(true);
    setNoDefaultButton(); // Enter in a number sends nothing
    connect(ui->okButton, &QPushButton::clicked, this, &ClientInfoDialog::sendClientInfo);
    connect(ui->closeButton, &QPushButton::clicked, this, &QWidget::hide);
}

ClientInfoDialog::~ClientInfoDialog() = default;

// The numbers go as typed; the printer checks them.
void ClientInfoDialog::sendClientInfo() {
    const int32_t result =
        m_context.printer.ecfInfoCliente(ui->cnpjEdit->text(), ui->cpfEdit->text());
    // Success gives no message here; only a result other than zero is shown.
    if (result != 0)
        m_context.dialogs.errorReport(this, result);
}
