#include "receipt/subtotaladjustmentdialog.h"

#include "shell/dialogs.h"
#include "driver/printer.h"
#include "receipt/radiogroup.h"
#include "ui_subtotaladjustmentdialog.h"

#include <QButtonGroup>

namespace {

enum Choice { Surcharge = 0, Discount = 1 };

} // namespace

SubtotalAdjustmentDialog::SubtotalAdjustmentDialog(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::SubtotalAdjustmentDialog>()), m_context(context) {
    ui->setupUi(this);
    m_kind = radioGroup(ui->RadioGroup1);
    setFixedBorder(true);
    connect(ui->Button2, &QPushButton::clicked, this, &SubtotalAdjustmentDialog::Button2Click);
    connect(ui->Button1, &QPushButton::clicked, this, &SubtotalAdjustmentDialog::Button1Click);
}

SubtotalAdjustmentDialog::~SubtotalAdjustmentDialog() = default;

// The library takes the kind first (1 surcharge, 0 discount), then whether the previous
// adjustment is cancelled.
void SubtotalAdjustmentDialog::Button2Click() {
    const int32_t kind = m_kind->checkedId() == Surcharge ? 1 : 0;
    const int32_t cancelPrevious = ui->CheckBox1->isChecked() ? 1 : 0;
    const int32_t result = m_context.printer.ecfCancAcresDescSubTotal(
        kind, cancelPrevious, ui->Edit1->text(), ui->Edit2->text());
    if (result != 0)
        m_context.dialogs.errorReport(this, result);
}

void SubtotalAdjustmentDialog::Button1Click() {
    hide();
}
