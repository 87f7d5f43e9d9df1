#include "receipt/itemdiscountdialog.h"

#include "shell/dialogs.h"
#include "driver/printer.h"
#include "receipt/radiogroup.h"
#include "ui_itemdiscountdialog.h"

#include <QButtonGroup>
#include <QStyle>

ItemDiscountDialog::ItemDiscountDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::ItemDiscountDialog>()), m_context(context) {
    ui->setupUi(this);
    m_operation = radioGroup(ui->RadioGroup1);
    ui->BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    setFixedBorder(true);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &ItemDiscountDialog::BitBtn2Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &ItemDiscountDialog::BitBtn1Click);
}

ItemDiscountDialog::~ItemDiscountDialog() = default;

// The operation sent is the chosen item: 0 gives the discount, 1 takes it back.
void ItemDiscountDialog::BitBtn2Click() {
    const int32_t result = m_context.printer.ecfDescItem(m_operation->checkedId(),
                                                         ui->Edit1->text(), ui->Edit2->text());
    if (result != 0)
        m_context.dialogs.errorReport(this, result);
}

void ItemDiscountDialog::BitBtn1Click() {
    hide();
}
