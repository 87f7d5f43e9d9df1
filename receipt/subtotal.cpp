/*
 * Sends one subtotal adjustment to the printer per press of Button2, with both texts as typed, and
 * reports a non-zero result.
 */
#include "receipt/subtotal.h"

#include "shell/dialogs.h"
#include "driver/printer.h"
#include "receipt/radiogroup.h"
#include "ui_subtotal.h"

#include <QButtonGroup>

namespace {

// The ids radioGroup gives the buttons, so the surcharge button must stay first in the box.
enum Choice { Surcharge = 0, Discount = 1 };

} // namespace

Tfrmadsub::Tfrmadsub(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::Tfrmadsub>()), m_context(context) {
    ui->setupUi(this);
    m_kind = radioGroup(ui->RadioGroup1);
    setFixedBorder(true);
    connect(ui->Button2, &QPushButton::clicked, this, &Tfrmadsub::Button2Click);
    connect(ui->Button1, &QPushButton::clicked, this, &Tfrmadsub::Button1Click);
}

Tfrmadsub::~Tfrmadsub() = default;

// The library takes the kind first (1 surcharge, 0 discount), then whether the previous
// adjustment is cancelled.
void Tfrmadsub::Button2Click() {
    // The ids run opposite to the printer's values: surcharge is id 0 but is sent as 1.
    const int32_t kind = m_kind->checkedId() == Surcharge ? 1 : 0;
    const int32_t cancelPrevious = ui->CheckBox1->isChecked() ? 1 : 0;
    const int32_t result = m_context.printer.ecfCancAcresDescSubTotal(
        kind, cancelPrevious, ui->Edit1->text(), ui->Edit2->text());
    if (result != 0)
        m_context.dialogs.errorReport(this, result);
}

void Tfrmadsub::Button1Click() {
    hide();
}
