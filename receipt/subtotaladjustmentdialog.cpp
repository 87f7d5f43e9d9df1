/*
 * Sends a surcharge or discount on the subtotal to the printer each time OK is pressed. The texts
 * go as typed, and the dialog stays open whatever the result, reporting only a refusal.
 */
#include "receipt/subtotaladjustmentdialog.h"

#include "driver/printer.h"
#include "receipt/radiogroup.h"
#include "shell/dialogs.h"
#include "ui_subtotaladjustmentdialog.h"

#include <QButtonGroup>

namespace {

// These match the ids radioGroup hands out from 0, so they depend on the order of the buttons in
// kindChoice.
enum Choice { Surcharge = 0, Discount = 1 };

} // namespace

SubtotalAdjustmentDialog::SubtotalAdjustmentDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::SubtotalAdjustmentDialog>()), m_context(context) {
    ui->setupUi(this);
    m_kind = radioGroup(ui->kindChoice);
    setFixedBorder(true);
    connect(ui->okButton, &QPushButton::clicked, this, &SubtotalAdjustmentDialog::adjustSubtotal);
    connect(ui->closeButton, &QPushButton::clicked, this, &QWidget::hide);
}

SubtotalAdjustmentDialog::~SubtotalAdjustmentDialog() = default;

// The library takes the kind first (1 surcharge, 0 discount), then whether the previous
// adjustment is cancelled.
void SubtotalAdjustmentDialog::adjustSubtotal() {
    // The id cannot be sent as it is: surcharge, id 0, becomes 1, and discount, id 1, becomes 0.
    const int32_t kind = m_kind->checkedId() == Surcharge ? 1 : 0;
    const int32_t cancelPrevious = ui->cancelPreviousCheck->isChecked() ? 1 : 0;
    const int32_t result = m_context.printer.ecfCancAcresDescSubTotal(
        kind, cancelPrevious, ui->descriptionEdit->text(), ui->amountEdit->text());
    if (result != 0)
        m_context.dialogs.errorReport(this, result);
}
