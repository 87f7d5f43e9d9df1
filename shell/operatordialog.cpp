#include "shell/operatordialog.h"

#include "shell/dialogs.h"
#include "shell/operations.h"
#include "driver/printer.h"
#include "shell/runvalues.h"
#include "ui_operatordialog.h"

#include <QStyle>

OperatorDialog::OperatorDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::OperatorDialog>()), m_context(context) {
    ui->setupUi(this);
    ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ui->BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    setFixedBorder(true);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &OperatorDialog::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &OperatorDialog::BitBtn2Click);
}

OperatorDialog::~OperatorDialog() = default;

void OperatorDialog::onActivation() {
    const int32_t code = m_context.values.OperationCode;
    ui->Edit2->setEnabled(code == operations::FinishSale);
    if (const auto question = operations::question(code))
        ui->Label1->setText(*question);
}

void OperatorDialog::BitBtn1Click() {
    const QString operatorName = ui->Edit1->text();
    const QString count = ui->Edit2->text();
    const auto result =
        operations::perform(m_context.printer, m_context.values.OperationCode, operatorName, count);
    if (result == 0)
        m_context.printer.ecfLineFeed(1, 8);
    else if (result)
        m_context.dialogs.errorReport(this, *result);
    hide();
}

void OperatorDialog::BitBtn2Click() {
    hide();
}
