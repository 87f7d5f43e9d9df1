/*
 * Asks the printer for the receipt status when the status button is pressed and cuts the
 * fixed-position answer into seven boxes. The error test has to come before any cutting. Closing
 * merely hides the dialog, so the last reading is still in the boxes at the next showing.
 */
#include "status/receiptstatusdialog.h"

#include "driver/printer.h"
#include "status/erroranswer.h"
#include "status/printerstatus.h"
#include "ui_receiptstatusdialog.h"

ReceiptStatusDialog::ReceiptStatusDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::ReceiptStatusDialog>()), m_context(context) {
    ui->setupUi(this);
    setFixedBorder(true);
    connect(ui->statusButton, &QPushButton::clicked, this, &ReceiptStatusDialog::readStatus);
    connect(ui->closeButton, &QPushButton::clicked, this, &ReceiptStatusDialog::hide);
}

ReceiptStatusDialog::~ReceiptStatusDialog() = default;

void ReceiptStatusDialog::readStatus() {
    const StatusText status = m_context.printer.ecfStatusCupom(1);
    if (status.isError()) {
        // Old values next to an error report would pass for current ones, so the boxes are emptied
        // first.
        for (QLineEdit* edit : {ui->ecfNumberEdit, ui->documentKindEdit, ui->receiptNumberEdit,
                                ui->dateEdit, ui->subtotalEdit, ui->grandTotalEdit, ui->timeEdit})
            edit->clear();
        reportErrorAnswer(m_context.dialogs, this, status);
        return;
    }
    // The slices adjoin without gaps: 1-4, 5, 6-11, 12-17, 18-25, 26-46 and 47-67. A changed
    // length shifts the slices after it.
    ui->ecfNumberEdit->setText(status.field(1, 4));
    // An unknown document kind leaves the last one shown.
    if (const std::optional<QString> kind = printerstatus::documentKind(status.field(5, 1)))
        ui->documentKindEdit->setText(*kind);
    ui->receiptNumberEdit->setText(status.field(6, 6));
    ui->timeEdit->setText(status.field(12, 6));
    ui->dateEdit->setText(status.field(18, 8));
    ui->subtotalEdit->setText(status.field(26, 21));
    ui->grandTotalEdit->setText(status.field(47, 21));
}
