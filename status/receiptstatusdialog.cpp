#include "status/receiptstatusdialog.h"

#include "driver/printer.h"
#include "status/erroranswer.h"
#include "status/printerstatus.h"
#include "ui_receiptstatusdialog.h"

ReceiptStatusDialog::ReceiptStatusDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::ReceiptStatusDialog>()), m_context(context) {
    ui->setupUi(this);
    setFixedBorder(true);
    connect(ui->Button1, &QPushButton::clicked, this, &ReceiptStatusDialog::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &ReceiptStatusDialog::hide);
}

ReceiptStatusDialog::~ReceiptStatusDialog() = default;

void ReceiptStatusDialog::Button1Click() {
    const StatusText status = m_context.printer.ecfStatusCupom(1);
    if (status.isError()) {
        for (QLineEdit* edit :
             {ui->Edit1, ui->Edit2, ui->Edit3, ui->Edit4, ui->Edit5, ui->Edit6, ui->Edit7})
            edit->clear();
        reportErrorAnswer(m_context.dialogs, this, status);
        return;
    }
    ui->Edit1->setText(status.field(1, 4));
    // An unknown document kind leaves the last one shown.
    if (const std::optional<QString> kind = printerstatus::documentKind(status.field(5, 1)))
        ui->Edit2->setText(*kind);
    ui->Edit3->setText(status.field(6, 6));
    ui->Edit7->setText(status.field(12, 6));
    ui->Edit4->setText(status.field(18, 8));
    ui->Edit5->setText(status.field(26, 21));
    ui->Edit6->setText(status.field(47, 21));
}
