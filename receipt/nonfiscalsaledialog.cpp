#include "receipt/nonfiscalsaledialog.h"

#include "driver/printer.h"
#include "receipt/paymentlines.h"
#include "shell/dialogs.h"
#include "ui_nonfiscalsaledialog.h"

NonFiscalSaleDialog::NonFiscalSaleDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::NonFiscalSaleDialog>()), m_context(context) {
    ui->setupUi(this);
    ui->ComboBox1->addItems(paymentlines::positionEntries());
    ui->ComboBox1->setCurrentIndex(-1);
    setFixedBorder(true);
    connect(ui->Button1, &QPushButton::clicked, this, &NonFiscalSaleDialog::Button1Click);
    connect(ui->Button2, &QPushButton::clicked, this, &NonFiscalSaleDialog::Button2Click);
}

NonFiscalSaleDialog::~NonFiscalSaleDialog() = default;

// The texts go as typed and the list's index as the type position, -1 when none is chosen: the
// printer refuses what it cannot sell.
void NonFiscalSaleDialog::Button1Click() {
    const int32_t result = m_context.printer.ecfVendaItem78(ui->Edit1->text(), ui->Edit2->text(),
                                                            ui->ComboBox1->currentIndex());
    if (result != 0)
        m_context.dialogs.errorReport(this, result);
}

void NonFiscalSaleDialog::Button2Click() {
    hide();
}
