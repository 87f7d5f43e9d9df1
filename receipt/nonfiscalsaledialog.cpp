#include "receipt/nonfiscalsaledialog.h"

#include "driver/printer.h"
#include "receipt/paymentlines.h"
#include "shell/dialogs.h"
#include "ui_nonfiscalsaledialog.h"

NonFiscalSaleDialog::NonFiscalSaleDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::NonFiscalSaleDialog>()), m_context(context) {
    ui->setupUi(this);
    ui->documentList->addItems(paymentlines::positionEntries());
    ui->documentList->setCurrentIndex(-1);
    setFixedBorder(true);
    connect(ui->submitButton, &QPushButton::clicked, this, &NonFiscalSaleDialog::sell);
    connect(ui->cancelButton, &QPushButton::clicked, this, &QWidget::hide);
}

NonFiscalSaleDialog::~NonFiscalSaleDialog() = default;

// The texts go as typed and the list's index as the type position, -1 when none is chosen: the
// printer refuses what it cannot sell.
void NonFiscalSaleDialog::sell() {
    const int32_t result = m_context.printer.ecfVendaItem78(
        ui->descriptionEdit->text(), ui->amountEdit->text(), ui->documentList->currentIndex());
    if (result != 0)
        m_context.dialogs.errorReport(this, result);
}
