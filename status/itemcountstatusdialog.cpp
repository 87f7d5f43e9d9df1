/*
 * Fetches the count from the printer on each click of the status button and shows it in a label;
 * nothing is read when the dialog opens.
 */
#include "status/itemcountstatusdialog.h"

#include "driver/printer.h"
#include "status/erroranswer.h"
#include "ui_itemcountstatusdialog.h"

ItemCountStatusDialog::ItemCountStatusDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::ItemCountStatusDialog>()), m_context(context) {
    ui->setupUi(this);
    connect(ui->statusButton, &QPushButton::clicked, this, &ItemCountStatusDialog::readStatus);
    connect(ui->closeButton, &QPushButton::clicked, this, &ItemCountStatusDialog::hide);
}

ItemCountStatusDialog::~ItemCountStatusDialog() = default;

void ItemCountStatusDialog::readStatus() {
    const StatusText status = m_context.printer.ecfStatusNumItens();
    if (status.isError()) {
        reportErrorAnswer(m_context.dialogs, this, status);
        return;
    }
    // The first three characters are shown as text, without conversion to a number. After an error
    // answer the label keeps its former text.
    ui->itemCountLabel->setText(status.field(1, 3));
}
