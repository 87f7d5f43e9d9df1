/*
 * Confirms the operation chosen in the menu and performs it with the operator's name. Each
 * activation sets up the question and the count field from the shared OperationCode, and the OK
 * button reads that code again, so it must not change in between. The dialog is hidden afterwards
 * and used again, not destroyed.
 */
#include "shell/operatordialog.h"

#include "driver/printer.h"
#include "shell/dialogs.h"
#include "shell/operations.h"
#include "shell/runvalues.h"
#include "ui_operatordialog.h"

#include <QStyle>

OperatorDialog::OperatorDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::OperatorDialog>()), m_context(context) {
    ui->setupUi(this);
    ui->okButton->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ui->cancelButton->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    setFixedBorder(true);
    connect(ui->okButton, &QPushButton::clicked, this, &OperatorDialog::performOperation);
    connect(ui->cancelButton, &QPushButton::clicked, this, &QWidget::hide);
}

// Defined here because deleting the Ui object needs its complete type, which the header only
// declares.
OperatorDialog::~OperatorDialog() = default;

void OperatorDialog::onActivation() {
    const int32_t code = m_context.values.OperationCode;
    ui->linkCountEdit->setEnabled(code == operations::FinishSale);
    // For a code without a question the label keeps its previous text.
    if (const auto question = operations::question(code))
        ui->questionLabel->setText(*question);
}

// The operation chosen in the menu, confirmed by the operator with his name and, when it ends a
// sale, the count of linked receipts.
void OperatorDialog::performOperation() {
    const QString operatorName = ui->operatorNameEdit->text();
    const QString count = ui->linkCountEdit->text();
    const auto result =
        operations::perform(m_context.printer, m_context.values.OperationCode, operatorName, count);
    // Three outcomes: 0 feeds the paper, another value is reported as an error, and an empty
    // result does neither.
    if (result == 0)
        m_context.printer.ecfLineFeed(1, 8);
    else if (result)
        m_context.dialogs.errorReport(this, *result);
    hide();
}
