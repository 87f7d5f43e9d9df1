/*
 * Puts the operation held in the shared run values to the operator and carries it out on the
 * printer. FormActivate sets the question and the count field from OperationCode; BitBtn1Click
 * reads the code again and passes it on with the two typed texts. Both buttons end by hiding the
 * dialog.
 */
#include "shell/frpoprdor.h"

#include "shell/dialogs.h"
#include "shell/operations.h"
#include "driver/printer.h"
#include "shell/runvalues.h"
#include "ui_frpoprdor.h"

#include <QStyle>

Tfrmopera::Tfrmopera(FormContext context, QWidget* parent)
    : Form(parent), ui(std::make_unique<Ui::Tfrmopera>()), m_context(context) {
    ui->setupUi(this);
    ui->BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ui->BitBtn2->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    setFixedBorder(true);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &Tfrmopera::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &Tfrmopera::BitBtn2Click);
}

Tfrmopera::~Tfrmopera() = default;

void Tfrmopera::FormActivate() {
    const int32_t code = m_context.values.OperationCode;
    ui->Edit2->setEnabled(code == operations::FinishSale);
    if (const auto question = operations::question(code))
        ui->Label1->setText(*question);
}

void Tfrmopera::BitBtn1Click() {
    const QString operatorName = ui->Edit1->text();
    const QString count = ui->Edit2->text();
    const auto result =
        operations::perform(m_context.printer, m_context.values.OperationCode, operatorName, count);
    // An empty result equals neither 0 nor an error, so a code without an operation prints nothing
    // and reports nothing.
    if (result == 0)
        m_context.printer.ecfLineFeed(1, 8);
    else if (result)
        m_context.dialogs.errorReport(this, *result);
    hide();
}

void Tfrmopera::BitBtn2Click() {
    hide();
}
