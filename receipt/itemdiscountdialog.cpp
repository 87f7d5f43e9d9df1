/*
 * Sends a discount operation for an item to the printer, with the description and amount exactly
 * as typed. The radio choice supplies the operation number, a non-zero result is reported, and the
 * dialog stays open until the close button hides it.
 */
#include "receipt/itemdiscountdialog.h"

#include "driver/printer.h"
#include "receipt/radiogroup.h"
#include "shell/dialogs.h"
#include "ui_itemdiscountdialog.h"

#include <QButtonGroup>
#include <QStyle>

ItemDiscountDialog::ItemDiscountDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::ItemDiscountDialog>()), m_context(context) {
    ui->setupUi(this);
    m_operation = radioGroup(ui->operationChoice);
    ui->okButton->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ui->closeButton->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    setFixedBorder(true);
    connect(ui->okButton, &QPushButton::clicked, this, &ItemDiscountDialog::sendDiscount);
    connect(ui->closeButton, &QPushButton::clicked, this, &QWidget::hide);
}

ItemDiscountDialog::~ItemDiscountDialog() = default;

// The operation sent is the chosen item: 0 gives the discount, 1 takes it back.
void ItemDiscountDialog::sendDiscount() {
    // The button id itself is the argument, so reordering the options would change what the
    // printer is told to do.
    const int32_t result = m_context.printer.ecfDescItem(
        m_operation->checkedId(), ui->descriptionEdit->text(), ui->amountEdit->text());
    if (result != 0)
        m_context.dialogs.errorReport(this, result);
}
