#include "status/itemcountstatusdialog.h"

#include "driver/printer.h"
#include "status/erroranswer.h"
#include "ui_itemcountstatusdialog.h"

ItemCountStatusDialog::ItemCountStatusDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::ItemCountStatusDialog>()), m_context(context) {
    ui->setupUi(this);
    connect(ui->Button2, &QPushButton::clicked, this, &ItemCountStatusDialog::Button2Click);
    connect(ui->Button1, &QPushButton::clicked, this, &ItemCountStatusDialog::hide);
}

ItemCountStatusDialog::~ItemCountStatusDialog() = default;

void ItemCountStatusDialog::Button2Click() {
    const StatusText status = m_context.printer.ecfStatusNumItens();
    if (status.isError()) {
        reportErrorAnswer(m_context.dialogs, this, status);
        return;
    }
    ui->Label2->setText(status.field(1, 3));
}
