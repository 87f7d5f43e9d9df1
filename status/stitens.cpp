/*
 * Asks the printer for the item count at each press of Button2 and puts the first three characters
 * of the answer in a label, as text and unconverted. An error answer is reported and leaves the
 * label as it was.
 */
#include "status/stitens.h"

#include "driver/printer.h"
#include "status/erroranswer.h"
#include "ui_stitens.h"

TfStatIt::TfStatIt(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::TfStatIt>()), m_context(context) {
    ui->setupUi(this);
    connect(ui->Button2, &QPushButton::clicked, this, &TfStatIt::Button2Click);
    connect(ui->Button1, &QPushButton::clicked, this, &TfStatIt::hide);
}

TfStatIt::~TfStatIt() = default;

void TfStatIt::Button2Click() {
    const StatusText status = m_context.printer.ecfStatusNumItens();
    if (status.isError()) {
        reportErrorAnswer(m_context.dialogs, this, status);
        return;
    }
    ui->Label2->setText(status.field(1, 3));
}
